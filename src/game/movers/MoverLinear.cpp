#include "game/movers/MoverLinear.h"

#include <cmath>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/movers/MoverOwner.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverLinear, Mover, makeRegisteredObject<MoverLinear>)

class MoverLinearSetVelocityRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverLinearSetVelocityRPC(OxaBase* t = nullptr, float x = 0, float y = 0, bool r = false)
      : RPC(true, true, false, t), vx(x), vy(y), bRemove(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, vx);
    doSharedHalfFloat(p, vy);
    p->doBool(bRemove);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &vx);
    addFloatProperty(c, "", &vy);
    addBoolProperty(c, "", &bRemove);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverLinear*>(target)) m->local_setVelocity(vx, vy, bRemove);
  }
  float vx, vy;
  bool bRemove;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverLinearSetVelocityRPC, RPC, makeRegisteredMessage<MoverLinearSetVelocityRPC>)

void MoverLinear::setVelocity(MoverLinear* mover, float vx, float vy, bool bRemoveOwnerOutside) {
  MoverLinearSetVelocityRPC m(mover, vx, vy, bRemoveOwnerOutside);
  RPC::call(m);
}

void MoverLinear::local_setVelocity(float vx, float vy, bool bRemove) {
  velocity = {vx, vy, 0.0f};
  bRemoveOwnerOutside = bRemove;
}

void MoverLinear::local_begin(Vector3 pos, float, OxaBase*) {
  position = pos;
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
  velocity.z = 0.0f;
  packet->doHalfFloat(velocity.x);
  packet->doHalfFloat(velocity.y);
  packet->doBool(bRemoveOwnerOutside);
}
