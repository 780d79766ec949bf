#include "game/movers/MoverSpin.h"

#include "engine/core/InterpolatedValue.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverSpin, Mover, makeRegisteredObject<MoverSpin>)

OXA_REMOTE_CALL(MoverSpinSetSpinSpeedRPC, &MoverSpin::local_setSpinSpeed, CallKind::Replicated,
                arg::SharedHalf<"spin speed">)
OXA_REMOTE_CALL(MoverSpinSyncRotationRPC, &MoverSpin::local_syncRotation, CallKind::ClientEffect,
                arg::SharedHalf<"rotation">)

void MoverSpin::setSpinSpeed(MoverSpin* mover, float radiansPerSecond) {
  MoverSpinSetSpinSpeedRPC::send(mover, radiansPerSecond);
}
void MoverSpin::syncRotation(MoverSpin* mover, float rot) {
  // The server continues from the rounded rotation its clients take, so the spins agree.
  MoverSpinSyncRotationRPC m(mover, rot);
  RPC::call(m);
  mover->rotation = std::get<0>(m.values);
}

void MoverSpin::local_setSpinSpeed(float radiansPerSecond) { spinSpeed = radiansPerSecond; }
void MoverSpin::local_syncRotation(float rot) { rotation = rot; }
void MoverSpin::local_begin(Vector3 pos, float rot, OxaBase*) { local_place(pos, rot); }

void MoverSpin::update(double, double dt) {
  // The pull comes before this frame's turn: the clients take it before they tick the same
  // frame, so both then add the same step to the same number.
  {
    ServerOnlyBlock only;
    NetRole* role = netRole();
    if (only.runs() && role && role->bStepThisFrame && role->stepCount % 100 == 0) syncRotation(this, rotation);
  }
  rotation = static_cast<float>(spinSpeed * dt + rotation);
  rotation = wrapAngle(rotation);
}

void MoverSpin::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  packet->doHalfFloat(spinSpeed);
}
