/*
 * Keeps the pose that the replicated setPosition call stores, with z set to 0; it overrides
 * neither local_begin nor update, so the pose handed over at the begin is ignored.
 */
#include "game/movers/MoverFixed.h"

#include "engine/core/RemoteCall.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverFixed, Mover, makeRegisteredObject<MoverFixed>)

OXA_REMOTE_CALL(MoverFixedSetPositionRPC, &MoverFixed::local_setPosition, CallKind::Replicated, arg::SharedHalf<"x">,
                arg::SharedHalf<"y">, arg::SharedHalf<"roll">)

void MoverFixed::setPosition(MoverFixed* mover, float x, float y, float rot) {
  MoverFixedSetPositionRPC::send(mover, x, y, rot);
}

void MoverFixed::local_setPosition(float x, float y, float rot) {
  position = {x, y, 0.0f};
  rotation = rot;
}
