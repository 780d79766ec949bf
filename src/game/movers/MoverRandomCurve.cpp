/*
 * Turns the rectangle from the setup call into one concrete curve per begin. The setup only stores
 * its numbers, so it has to run before the mover begins. local_begin draws the target, scales it
 * when the bounds are fractions, puts a start and an end point into the inherited path, and hands
 * over to MoverPath for the flight itself.
 */
#include "game/movers/MoverRandomCurve.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"
#include "game/movers/MoverOwner.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverRandomCurve, MoverPath, makeRegisteredObject<MoverRandomCurve>)

OXA_REMOTE_CALL(MoverRandomCurveSetupRPC, &MoverRandomCurve::local_setup, CallKind::Replicated,
                arg::SharedHalf<"speed">, arg::Bool<"speed is a rate">, arg::Float<"x1">, arg::Float<"y1">,
                arg::Float<"x2">, arg::Float<"y2">, arg::SharedHalf<"tangent length">)

void MoverRandomCurve::setup(MoverRandomCurve* mover, float value, bool bValueIsRate, float x1, float y1, float x2,
                             float y2, float tangentLength) {
  MoverRandomCurveSetupRPC::send(mover, value, bValueIsRate, x1, y1, x2, y2, tangentLength);
}

void MoverRandomCurve::local_setup(float aValue, bool bRate, float ax1, float ay1, float ax2, float ay2,
                                   float aTangentLength) {
  value = aValue;
  bValueIsRate = bRate;
  x1 = ax1;
  y1 = ay1;
  x2 = ax2;
  y2 = ay2;
  tangentLength = aTangentLength;
  // A single bound beyond 10 switches all four to absolute units: 0.5, 0.2, 0.9 and -40 are taken
  // as they stand. Exactly 10 still counts as a fraction.
  if (std::fabs(x1) > 10.0f || std::fabs(y1) > 10.0f || std::fabs(x2) > 10.0f || std::fabs(y2) > 10.0f)
    bAbsolute = true;
}

void MoverRandomCurve::local_begin(Vector3 pos, float rot, OxaBase* parentObject) {
  path.clear();
  NetRandom& random = netRole()->random;
  // y first: every peer draws in the same order.
  float ty = y2 + random.getF(y1 - y2);
  float tx = x1 + random.getF(x2 - x1);
  if (!bAbsolute) {
    MoverOwner* host = getMoverOwner();
    // Without a host the width and height are 2, so the factor is 1. On a field 800 wide, a drawn
    // 0.5 becomes 200.
    const EdgeRect b = host ? host->getZoomedPlayfieldBounds() : EdgeRect{-1.0f, 1.0f, 1.0f, -1.0f};
    tx = tx * (b.right - b.left) / 2.0f;
    ty = ty * (b.top - b.bottom) / 2.0f;
  }
  // The given position counts only when it is in this mover's own parent frame; otherwise the
  // curve starts at the origin.
  const Vector3 s = parentObject == parent.get() ? pos : Vector3(0, 0, 0);
  const float a = std::atan2(ty - s.y, tx - s.x);
  MoverPath::addPoint(this, s.x, s.y, std::cos(rot) * tangentLength, std::sin(rot) * tangentLength);
  MoverPath::addPoint(this, tx, ty, std::cos(a) * tangentLength, std::sin(a) * tangentLength);
  MoverPath::local_begin(pos, rot, parentObject);
}

void MoverRandomCurve::serializeState(Packet* packet) {
  MoverPath::serializeState(packet);
  packet->doRaw(x1);
  packet->doRaw(y1);
  packet->doRaw(x2);
  packet->doRaw(y2);
  packet->doHalfFloat(tangentLength);
  packet->doBool(bAbsolute);
}
