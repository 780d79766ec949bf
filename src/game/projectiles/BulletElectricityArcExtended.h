#pragma once
// An electric arc that sweeps: over its whole life it turns from a start angle to an end angle
// the short way round, easing in and out, and reaches the end as it dies out. The sweep runs
// on every peer from the launch values and travels in the state copy.
#include "engine/core/InterpolatedValue.h"
#include "game/projectiles/BulletElectricityArc.h"

class BulletElectricityArcExtended : public BulletElectricityArc {
  OXA_DECLARE_CLASS()
  BulletElectricityArcExtended();
  ~BulletElectricityArcExtended() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launchSweep(OxaBase* reference, Vector3 at, float startAngle, float endAngle, double rate,
                                 double fade);

  // Remote call, run on every peer; only the server sends it. z never travels.
  static void launch(BulletElectricityArcExtended* arc, OxaBase* reference, Vector3 at, float startAngle,
                     float endAngle, double rate, double fade);

  // An angle, eased in and out; its rate is the arc's progress rate from the launch on.
  InterpolatedValue sweep{5, 0.0f, true};
};

// The superchick's sweeping discharge.
class BulletElectricityArcExtendedBeam : public BulletElectricityArcExtended {
  OXA_DECLARE_CLASS()
  BulletElectricityArcExtendedBeam();
};
