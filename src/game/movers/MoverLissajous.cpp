/*
 * Circles a centre taken at the begin: phase counts cycles of the figure and scale shrinks the
 * radius. local_setParams stores the settings, local_begin loads phase and scale from them, and
 * update turns both into a position; the rotation stays as given.
 */
#include "game/movers/MoverLissajous.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverLissajous, Mover, makeRegisteredObject<MoverLissajous>)

OXA_REMOTE_CALL(MoverLissajousSetParamsRPC, &MoverLissajous::local_setParams, CallKind::Replicated,
                arg::SharedHalf<"radius">, arg::SharedHalf<"cycles per second">, arg::SharedHalf<"shrink rate">,
                arg::SharedHalf<"start phase">)

void MoverLissajous::setParams(MoverLissajous* mover, float radius, float cyclesPerSecond, float shrinkRate,
                               float startPhase) {
  MoverLissajousSetParamsRPC::send(mover, radius, cyclesPerSecond, shrinkRate, startPhase);
}

MoverLissajous::MoverLissajous() = default;

void MoverLissajous::local_setParams(float aRadius, float aCyclesPerSecond, float shrinkRate, float aStartPhase) {
  radius = aRadius;
  cyclesPerSecond = aCyclesPerSecond;
  startPhase = aStartPhase;
  scale.rate = shrinkRate;
  // A rate of 0.5 ends the mover after 2 seconds; a rate of 0 skips the division and leaves the
  // lifetime alone.
  if (shrinkRate != 0.0f) Mover::setLifetime(this, 1.0 / shrinkRate);
}

void MoverLissajous::local_begin(Vector3 pos, float rot, OxaBase*) {
  centre = pos;
  rotation = rot;
  phase = startPhase;
  scale.setValue(1.0f);
  scale.setTarget(0.0f, scale.rate);
}

void MoverLissajous::update(double t, double dt) {
  scale.tick(t, dt);
  phase = static_cast<float>(cyclesPerSecond * dt + phase);
  // Keeps only the fraction, 1.25 becoming 0.25. A whole cycle adds 6 pi to one angle and 4 pi to
  // the other, full turns both, so the wrap makes no jump.
  phase = phase - std::floor(phase);
  // At phase 0, u is -0.25 and the angles are -1.5 pi and -pi; their cosine and sine are 0, so the
  // figure starts at the centre.
  const float u = phase - 0.25f;
  const float r = scale.value * radius;
  const float sixPi = 6.0f * 3.14159265358979323846f;
  const float fourPi = 4.0f * 3.14159265358979323846f;
  position = centre + Vector3(static_cast<float>(r * std::cos(static_cast<double>(sixPi * u))),
                              static_cast<float>(r * std::sin(static_cast<double>(fourPi * u))), 0.0f);
}

void MoverLissajous::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  centre.z = 0.0f;
  packet->doHalfFloat(centre.x);
  packet->doHalfFloat(centre.y);
  packet->doHalfFloat(radius);
  packet->doHalfFloat(cyclesPerSecond);
  scale.serializeState(packet);
  packet->doHalfFloat(startPhase);
  packet->doHalfFloat(phase);
}
