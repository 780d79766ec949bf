#pragma once
// The base of the four satellite types: each fires its own projectile straight along its
// heading while it sits in a dock of a living ship whose player holds the satellite trigger,
// and vanishes when its ammunition is spent.
//
// The trigger machine is the server's: a press announces itself at once, the first shot comes
// after the spin-up (and no sooner than the restart delay after the last one) together with
// the start of firing, then a shot every refire period while held; a release announces itself
// and, after shots, the end of firing. Leaving the dock or the ship leaving play is a release.
// Each shot is the remote call fire, in which every peer makes the same projectile.
#include <cstdint>

#include "game/satellites/Satellite.h"

class PlayerInfo;
class Renderable;
class Skin;
class Texture;

class SatelliteGun : public Satellite {
  OXA_DECLARE_CLASS()
  SatelliteGun();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;

  // Every peer: the shot's count, the statistic and, on the server, the end of the ammunition;
  // each type then makes its projectile.
  virtual void local_fire(Vector3 at, float fireAngle);
  // Every peer; the types' looks and sounds (clients).
  virtual void local_pressTrigger() {}
  virtual void local_releaseTrigger() {}
  virtual void local_startFiring() {}
  virtual void local_stopFiring() {}

  // Remote calls, run on every peer; only the server sends them.
  static void fire(SatelliteGun* satellite, Vector3 at, float fireAngle);
  static void pressTrigger(SatelliteGun* satellite);
  static void releaseTrigger(SatelliteGun* satellite);
  static void startFiring(SatelliteGun* satellite);
  static void stopFiring(SatelliteGun* satellite);

  // Server: whether the trigger counts as held this tick.
  bool isTriggerHeld() const;
  // The owning record, or null.
  PlayerInfo* ownerRecord() const;

  double spinUpTime = 0.0;
  double refirePeriod = 1.0;
  double restartDelay = 0.1;
  int32_t ammunition = 1;
  double lastFireTime = 0.0;
  double burstTimer = 0.0;
  double triggerTime = 0.0;
  bool bFiring = false;
  int32_t shotCount = 0;

 protected:
  // The gauge frame of the ammunition spent, 0 .. frames - 1.
  int gaugeFrame(int frames) const;
  // The gauge shows the frame of the ammunition spent.
  void showGauge(Renderable& gauge, Texture* frames) const;
  // Where the gauge and the other looks in the satellite's frame follow it.
  void placeInFrame(Renderable& look, float forward, float lateral) const;
  // A point given in the firing frame (forward, lateral) at the angle, in the plane of play.
  static Vector3 inFrame(Vector3 at, float forward, float lateral, float frameAngle);
  // The frame of that index, wrapping over the frames; null without frames.
  static Skin* frameOf(Texture* frames, int index);
};
