#pragma once
// The straight, fast bullet: it flies at a constant speed, is drawn as a streak that ends at
// its position (its front), and hits by a swept segment over the front part of the streak, so
// nothing is skipped at 3000 units a second. The server finds the nearest sphere on the
// segment, tells every peer where the front stopped, and removes the bullet once the rear of
// the streak has passed that point too; clients crop the streak so that it grows out of the
// muzzle and vanishes into the target.
//
// The kinds below are skins: damage, kind, sprite, scale or thickness, and an impact effect.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class CroppedQuad;
class Skin;

class BulletFast : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float NO_STOP = 99999.0f;

  BulletFast();
  ~BulletFast() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float heading, float newSpeed);
  virtual void local_setStopDistance(float distance) { stopDistance = distance; }

  // Remote calls, run on every peer; only the server sends them.
  static void launch(BulletFast* bullet, PlayerInfo* owner, Vector3 at, float heading, float speed);
  static void setStopDistance(BulletFast* bullet, float distance);

  // The sprite's width in pixels; 0 without a sprite.
  float spriteWidth() const;
  float drawnLength() const { return spriteWidth() * spriteScale; }
  // The part of the streak that hits: its front, never behind the launch point.
  float hitLength() const;
  // The pixels cut off the rear and the front of the sprite this frame.
  float rearCut() const;
  float frontCut() const;

  bool bClipBehindMuzzle = true;
  bool bClipPastStop = true;
  float hitLengthFraction = 0.8f;
  float hitWidth = 0.0f;
  float thickness = 1.0f;
  float spriteScale = 1.0f;
  bool bHasHit = false;
  bool bFromPlayer = false;
  Vector3 velocity{0, 0, 0};
  float stopDistance = NO_STOP;
  float travelled = 0.0f;
  float speed = 0.0f;

 protected:
  // The sprite by frame name (must exist once data is loaded).
  void attachSprite(const char* name);
  // Client code: a flare of the sprite at the impact point in the hit-effect layer, only at
  // high detail unless bAnyDetail.
  static void spawnFlare(const char* sprite, Vector3 at, uint32_t colour, float scale, double rate, bool bAnyDetail);
  static void spawnSizedFlare(Vector3 at, uint32_t colour, float size, double rate);
  // The players' ships wear the wingman's look: the machine-gun and wingman bullets swap too.
  static bool shipLookSwapped();

  CroppedQuad* strip = nullptr;  // owned, the skin; none without a graphics device
  Skin* sprite = nullptr;        // not owned, the frame the strip shows
};

// The egg-cannon boss's red laser: no owner, wide, and a flare at every detail setting.
class BulletThickLaserRed : public BulletFast {
  OXA_DECLARE_CLASS()
  BulletThickLaserRed();
  void local_impact(HitSphere* sphere, Vector3 at) override;
};

class BulletMicrogun : public BulletFast {
  OXA_DECLARE_CLASS()
  BulletMicrogun();
  void local_impact(HitSphere* sphere, Vector3 at) override;
};

// The machine gun's bullets; the three levels differ in sprite, damage and flare size.
class BulletMachineGun : public BulletFast {
  OXA_DECLARE_CLASS()
  BulletMachineGun();
  void local_impact(HitSphere* sphere, Vector3 at) override;
  void netPostReplicate() override;

  float flareScale = 1.0f;

 protected:
  void setLevelLook(int frame, int32_t newDamage, float newFlareScale);
  int spriteFrame = -1;
};

class BulletMachineGunLevel0 : public BulletMachineGun {
  OXA_DECLARE_CLASS()
  BulletMachineGunLevel0();
};
class BulletMachineGunLevel1 : public BulletMachineGun {
  OXA_DECLARE_CLASS()
  BulletMachineGunLevel1();
};
class BulletMachineGunLevel2 : public BulletMachineGun {
  OXA_DECLARE_CLASS()
  BulletMachineGunLevel2();
};

// The wingman's bullet.
class BulletMachineGunAlt : public BulletFast {
  OXA_DECLARE_CLASS()
  BulletMachineGunAlt();
  void local_impact(HitSphere* sphere, Vector3 at) override;
  void netPostReplicate() override;
};

// The gatling gun's bullets: drawn whole from the first frame.
class BulletGatling : public BulletFast {
  OXA_DECLARE_CLASS()
  BulletGatling();
  void local_impact(HitSphere* sphere, Vector3 at) override;
};
class BulletGatlingLevel1 : public BulletGatling {
  OXA_DECLARE_CLASS()
  BulletGatlingLevel1();
};
class BulletGatlingLevel2 : public BulletGatling {
  OXA_DECLARE_CLASS()
  BulletGatlingLevel2();
};
