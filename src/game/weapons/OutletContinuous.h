#pragma once
// The emitter of a continuous beam. On the server, every firing period, it looks along a
// narrow cone for the nearest enemy sphere, deals its damage through the projectile impact and
// tells every peer which sphere it touches. On clients, every frame, it lays its beam from the
// muzzle to the touched sphere's surface (or past the play field's edge), flickers a muzzle
// and a hit flare, and keeps a looping sound that switches between a hit and a miss sound.
// The three kinds below differ only in constants and looks.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "game/effects/LoopingSound.h"
#include "game/weapons/Outlet.h"

class BeamVisual;
class HitSphere;
class PlayerInfo;
class Sound;

class OutletContinuous : public Outlet {
  OXA_DECLARE_CLASS()
  OutletContinuous();
  ~OutletContinuous() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // Server: the cone search; with fire, the damage and a counted shot.
  void server_onFire(bool fire) override;
  // Every peer: on shows the beam with the miss sound; off hides it, forgets the target and
  // fades the sound out.
  void local_setFiring(bool on) override;
  // Every peer.
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newAngleOffset, float newWidth, int32_t newDamage,
                            float newStrength);
  virtual void local_setTarget(HitSphere* sphere);

  // Remote calls, run on every peer; only the server sends them.
  static void launch(OutletContinuous* outlet, PlayerInfo* owner, Vector3 at, float angleOffset, float width,
                     int32_t damage, float strength);
  static void setTarget(OutletContinuous* outlet, HitSphere* sphere);
  static void setFiring(OutletContinuous* outlet, bool on);

  // The ship's angle plus the offset; the offset alone without a ship.
  float aimAngle() const;
  // The sway's next target: an outlet left of the centre line sways its end only rightwards,
  // one right of it only leftwards, one on it both ways; u in [0, 1).
  static float swayTargetFor(float lateral, float u);
  HitSphere* targetSphere() const;

  BeamVisual* pBeam = nullptr;  // children, made on clients with a device
  Renderable* pMuzzleFlare = nullptr;
  Renderable* pHitFlare = nullptr;
  Sound* pMissSound = nullptr;
  Sound* pHitSound = nullptr;
  float flareSize = 1.0f;
  float strengthThickness = 1.0f;  // 0: the beam stays 1 thick; else it is as thick as the strength
  float strength = 0.0f;
  InterpolatedValue sway{0, 20.0f, false};
  ObjectRef target;  // a HitSphere
  LoopingSound beamSound;
  float angleOffset = 0.0f;
  float width = 0.0f;  // full opening angle of the search cone
  bool bOn = false;

 protected:
  // The kind's constructor: kind, sounds, and on clients with a device the beam and flares.
  void dress(int32_t kind, const char* missSound, const char* hitSound, BeamVisual* beam, const char* flareSprite,
             uint32_t flareColour);
  // Clients at high detail: two glints at the hit point.
  static void glintAt(Vector3 at, uint32_t colour);

 private:
  void startSound(Sound* sound);
};

class OutletPlasma : public OutletContinuous {
  OXA_DECLARE_CLASS()
  OutletPlasma();
  void local_impact(HitSphere* sphere, Vector3 at) override;
};

class OutletLightning : public OutletContinuous {
  OXA_DECLARE_CLASS()
  OutletLightning();
  void local_impact(HitSphere* sphere, Vector3 at) override;
};

// Never changes thickness; its strength widens the curved strip instead.
class OutletCrazyBeam : public OutletContinuous {
  OXA_DECLARE_CLASS()
  OutletCrazyBeam();
  void local_impact(HitSphere* sphere, Vector3 at) override;
  void netPostReplicate() override;
};
