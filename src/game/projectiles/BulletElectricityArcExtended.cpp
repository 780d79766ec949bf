#include "game/projectiles/BulletElectricityArcExtended.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArcExtended, BulletElectricityArc,
                           makeRegisteredObject<BulletElectricityArcExtended>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArcExtendedBeam, BulletElectricityArcExtended,
                           makeRegisteredObject<BulletElectricityArcExtendedBeam>)

class BulletElectricityArcExtendedLaunchRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit BulletElectricityArcExtendedLaunchRPC(OxaBase* t = nullptr, OxaBase* r = nullptr, Vector3 a = {0, 0, 0},
                                                 float from = 0, float to = 0, double ra = 0, double f = 0)
      : RPC(true, true, false, t), reference(r), at(a), startAngle(from), endAngle(to), rate(float(ra)),
        fade(float(f)) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(reference);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    doSharedHalfFloat(p, startAngle);
    doSharedHalfFloat(p, endAngle);
    doSharedHalfFloat(p, rate);
    doSharedHalfFloat(p, fade);
    if (p->bWriting || !p->ok()) return;
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
        !BulletElectricityArc::isPlausibleLife(rate, fade, true)) {
      logWarning("BulletElectricityArcExtended::launch", "sweep from %g to %g, rate %g and fade %g refused.",
                 double(startAngle), double(endAngle), double(rate), double(fade));
      p->fail("electric arc sweep out of range");
    }
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &reference);
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &startAngle);
    addFloatProperty(c, "", &endAngle);
    addFloatProperty(c, "", &rate);
    addFloatProperty(c, "", &fade);
  }
  void execute() override {
    if (auto* a = callTarget<BulletElectricityArcExtended>(target, "BulletElectricityArcExtended::launch"))
      a->local_launchSweep(reference, at, startAngle, endAngle, double(rate), double(fade));
  }
  OxaBase* reference;
  Vector3 at;
  float startAngle, endAngle;
  // Doubles in the body, half floats on the wire.
  float rate, fade;
};
OXA_IMPLEMENT_HIDDEN_CLASS(BulletElectricityArcExtendedLaunchRPC, RPC,
                           makeRegisteredMessage<BulletElectricityArcExtendedLaunchRPC>)

BulletElectricityArcExtended::BulletElectricityArcExtended() = default;

// The sweep goes before the arc part.
BulletElectricityArcExtended::~BulletElectricityArcExtended() = default;

BulletElectricityArcExtendedBeam::BulletElectricityArcExtendedBeam() {
  setLook("beam2b", "electroBeam1:1", 0.75f, 4.0f, 1600.0f, 3.0f, 2.0f);
}

void BulletElectricityArcExtended::launch(BulletElectricityArcExtended* arc, OxaBase* reference, Vector3 at,
                                          float startAngle, float endAngle, double rate, double fade) {
  BulletElectricityArcExtendedLaunchRPC m(arc, reference, at, startAngle, endAngle, rate, fade);
  RPC::call(m);
}

void BulletElectricityArcExtended::local_launchSweep(OxaBase* reference, Vector3 at, float startAngle, float endAngle,
                                                     double rate, double fade) {
  local_launch(reference, at, startAngle, rate, fade);
  sweep.rate = static_cast<float>(rate);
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
  if (!std::isfinite(read.rate) || read.rate < 0.0f || !std::isfinite(read.from) || !std::isfinite(read.to) ||
      !std::isfinite(read.progress)) {
    logWarning("BulletElectricityArcExtended::serializeState", "sweep from %g to %g at rate %g refused.",
               double(read.from), double(read.to), double(read.rate));
    packet->fail("electric arc sweep state out of range");
    return;
  }
  sweep.rate = read.rate;
  sweep.from = read.from;
  sweep.to = read.to;
  sweep.progress = read.progress;
}
