/*
 * Turns an electric arc by one eased value. The launch call sets up the arc and the sweep together
 * on every peer; after that each tick advances the sweep first and hands its value to the arc
 * before the base class runs. The state copy puts the sweep after the base's state, and a reading
 * peer takes it only when its numbers pass a range check. The beam class adds nothing but a look.
 */
#include "game/projectiles/BulletElectricityArcExtended.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArcExtended, BulletElectricityArc,
                           makeRegisteredObject<BulletElectricityArcExtended>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArcExtendedBeam, BulletElectricityArcExtended,
                           makeRegisteredObject<BulletElectricityArcExtendedBeam>)

// Doubles in the body, half floats on the wire.
OXA_REMOTE_CALL(BulletElectricityArcExtendedLaunchRPC, &BulletElectricityArcExtended::local_launchSweep,
                CallKind::Replicated, arg::Object<OxaBase, "reference">, arg::Point<"at">,
                arg::SharedHalf<"start angle">, arg::SharedHalf<"end angle">,
                arg::SharedHalf<"rate", Bullet::LEAST_RATE>, arg::SharedHalf<"fade", 0.0f, 0.5f>)

BulletElectricityArcExtended::BulletElectricityArcExtended() = default;

// The sweep goes before the arc part.
BulletElectricityArcExtended::~BulletElectricityArcExtended() = default;

BulletElectricityArcExtendedBeam::BulletElectricityArcExtendedBeam() {
  setLook("beam2b", "electroBeam1:1", 0.75f, 4.0f, 1600.0f, 3.0f, 2.0f);
}

void BulletElectricityArcExtended::launch(BulletElectricityArcExtended* arc, OxaBase* reference, Vector3 at,
                                          float startAngle, float endAngle, double rate, double fade) {
  BulletElectricityArcExtendedLaunchRPC::send(arc, reference, at, startAngle, endAngle, static_cast<float>(rate),
                                              static_cast<float>(fade));
}

void BulletElectricityArcExtended::local_launchSweep(OxaBase* reference, Vector3 at, float startAngle, float endAngle,
                                                     double rate, double fade) {
  local_launch(reference, at, startAngle, rate, fade);
  // One rate drives both the arc's life and the sweep, so they end together: at a rate of 0.5 each
  // takes two seconds.
  sweep.rate = static_cast<float>(rate);
  // Goes in before the target, because the short way round is measured from it: from 6.0 to 0.2
  // radians the sweep goes on by about 0.48, not back by 5.8.
  sweep.setValue(startAngle);
  // Brought within half a turn of the start: the arc turns the short way.
  sweep.setTarget(endAngle, 0.0f);
}

void BulletElectricityArcExtended::tick(double t, double dt) {
  sweep.tick(t, dt);
  setAngle(sweep.value);
  rotation.z = sweep.value;
  updateXform();
  BulletElectricityArc::tick(t, dt);
}

void BulletElectricityArcExtended::serializeState(Packet* packet) {
  BulletElectricityArc::serializeState(packet);
  if (!packet->ok()) return;
  if (packet->bWriting) {
    sweep.serializeState(packet);
    return;
  }
  // Read whole into a spare before any of it is taken.
  InterpolatedValue read(sweep.type, sweep.rate, sweep.bWrap != 0.0f);
  read.serializeState(packet);
  if (!packet->ok()) return;
  // A NaN would slip past the test for a negative rate, as every ordered comparison with NaN is
  // false, so finiteness has its own test.
  if (!std::isfinite(read.rate) || read.rate < 0.0f || !std::isfinite(read.from) || !std::isfinite(read.to) ||
      !std::isfinite(read.progress)) {
    logWarning("BulletElectricityArcExtended::serializeState", "sweep from %g to %g at rate %g refused.",
               double(read.from), double(read.to), double(read.rate));
    packet->fail("electric arc sweep state out of range");
    return;
  }
  // These four fields are taken over; the easing type and the wrap flag stay as this object was
  // built with them.
  sweep.rate = read.rate;
  sweep.from = read.from;
  sweep.to = read.to;
  sweep.progress = read.progress;
}
