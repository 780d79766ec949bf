#pragma once
// The laser's emitter: at each firing period it casts an instant ray from its muzzle along the
// ship's heading plus its own angle offset, damages the nearest enemy sphere the ray touches
// within the height of the play field, and has the clients draw a short-lived ray of that
// length. Between shots it shows nothing. The four classes differ in damage, ray width and
// the look of the drawn ray.
#include <cstdint>

#include "game/weapons/Outlet.h"

class PlayerInfo;

class OutletLaser : public Outlet {
  OXA_DECLARE_CLASS()
  OutletLaser();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // Server: one ray. The laser has no search-only pass, so false casts nothing.
  void server_onFire(bool fire) override;
  // Every peer: the owner, the offset in the ship's frame and the angle offset.
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newAngleOffset);
  // Clients: the ray drawn from the muzzle along the outlet's angle; hit and contactAngle
  // travel but the drawing needs only the length.
  virtual void local_showShot(bool hit, float length, float contactAngle);

  // Remote calls; only the server sends them. showShot runs on the clients only.
  static void launch(OutletLaser* outlet, PlayerInfo* owner, Vector3 at, float angleOffset);
  static void showShot(OutletLaser* outlet, bool hit, float length, float contactAngle);

  // The ship's angle plus the offset; the offset alone without a ship.
  float aimAngle() const;

  int32_t level = 0;
  float width = 4.0f;  // half-width of the ray
  float angleOffset = 0.0f;
  // Clients: the shots shown here and the length of the last.
  int32_t shotsShown = 0;
  float lastShotLength = 0.0f;

 protected:
  void setLevel(int32_t newLevel, int32_t newDamage, float newWidth);
};

class OutletLaserLevel1 : public OutletLaser {
  OXA_DECLARE_CLASS()
  OutletLaserLevel1();
};
class OutletLaserLevel2 : public OutletLaser {
  OXA_DECLARE_CLASS()
  OutletLaserLevel2();
};
class OutletLaserLevel3 : public OutletLaser {
  OXA_DECLARE_CLASS()
  OutletLaserLevel3();
};
