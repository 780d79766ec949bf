/*
 * Moves along the line between two stored points. local_setTarget supplies the end and the speed,
 * local_begin fixes the start, the rotation and the rate, and each update recomputes the position
 * from the eased progress, so the target must be set before the mover begins.
 */
#include "game/movers/MoverToPoint.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/movers/PathDebugDraw.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverToPoint, MoverProgress, makeRegisteredObject<MoverToPoint>)

OXA_REMOTE_CALL(MoverToPointSetTargetRPC, &MoverToPoint::local_setTarget, CallKind::Replicated,
                arg::SharedHalf<"speed">, arg::Bool<"speed is a rate">, arg::SharedHalf<"x">, arg::SharedHalf<"y">)

void MoverToPoint::setTarget(MoverToPoint* mover, float value, bool bValueIsRate, float x, float y) {
  MoverToPointSetTargetRPC::send(mover, value, bValueIsRate, x, y);
}

void MoverToPoint::local_setTarget(float aValue, bool bRate, float x, float y) {
  value = aValue;
  bValueIsRate = bRate;
  to = {x, y, 0.0f};
}

void MoverToPoint::local_begin(Vector3 pos, float, OxaBase*) {
  progress = 0.0f;
  from = pos;
  rotation = std::atan2(to.y - from.y, to.x - from.x);
  // A plain speed is divided by the distance: 200 over 400 units gives a rate of 0.5.
  rate = bValueIsRate ? value : value / (to - from).length();
}

void MoverToPoint::update(double t, double dt) {
  MoverProgress::update(t, dt);
  position = from + (to - from) * easedProgress();
}

void MoverToPoint::serializeState(Packet* packet) {
  MoverProgress::serializeState(packet);
  // The height is not sent, so the writer drops it as well and both peers keep the same line.
  from.z = to.z = 0.0f;
  packet->doHalfFloat(from.x);
  packet->doHalfFloat(from.y);
  packet->doHalfFloat(to.x);
  packet->doHalfFloat(to.y);
}

void MoverToPoint::render() {
  if (pathDebugOn()) drawDebugStrip({from, to}, 0xFFFFFFFF, 0xFF808080);
}
