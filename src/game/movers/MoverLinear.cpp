/*
 * Adds velocity times dt to the position on each update and can mark the owner deleted once it is
 * out of the play field. The movement runs on clients as well, while the removal stays behind the
 * ServerOnlyBlock. The heading is worked out once, in local_begin, so the velocity has to be set
 * before it.
 */
#include "game/movers/MoverLinear.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/movers/MoverOwner.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverLinear, Mover, makeRegisteredObject<MoverLinear>)

OXA_REMOTE_CALL(MoverLinearSetVelocityRPC, &MoverLinear::local_setVelocity, CallKind::Replicated, arg::SharedHalf<"vx">,
                arg::SharedHalf<"vy">, arg::Bool<"remove outside">)

void MoverLinear::setVelocity(MoverLinear* mover, float vx, float vy, bool bRemoveOwnerOutside) {
  MoverLinearSetVelocityRPC::send(mover, vx, vy, bRemoveOwnerOutside);
}

void MoverLinear::local_setVelocity(float vx, float vy, bool bRemove) {
  velocity = {vx, vy, 0.0f};
  bRemoveOwnerOutside = bRemove;
}

void MoverLinear::local_begin(Vector3 pos, float, OxaBase*) {
  position = pos;
  // A velocity of (0, 5) gives a heading of half pi; (0, 0) gives 0.
  rotation = std::atan2(velocity.y, velocity.x);
}

void MoverLinear::update(double, double dt) {
  position = position + velocity * static_cast<float>(dt);
  if (!bRemoveOwnerOutside) return;
  ServerOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* owner = getOwner();
  MoverOwner* host = getMoverOwner();
  if (!owner || !host || host->refreshVisibility()) return;
  const EdgeRect b = host->getPlayfieldBounds();
  // Outside and not heading back in; a zero component counts as moving out.
  if ((position.x > b.right && velocity.x >= 0.0f) || (position.x < b.left && velocity.x <= 0.0f) ||
      (position.y > b.top && velocity.y >= 0.0f) || (position.y < b.bottom && velocity.y <= 0.0f))
    owner->bDeleted = true;
}

void MoverLinear::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  // Only x and y travel, so z is cleared when writing and when reading to keep the peers equal.
  velocity.z = 0.0f;
  packet->doHalfFloat(velocity.x);
  packet->doHalfFloat(velocity.y);
  packet->doBool(bRemoveOwnerOutside);
}
