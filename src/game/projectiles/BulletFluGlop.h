#pragma once
// The flu-gun satellite's glob: it flies straight on at its launch speed, pulsing, bursts on
// the first enemy sphere it touches and, when a player fired it, leaves a shockwave there that
// strikes everything around. It never stops for a sphere whose owner is intangible; off the
// view it is gone.
#include <cstdint>

#include "game/projectiles/Bullet.h"

class ExplosionRing;
class Texture;

class BulletFluGlop : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 20.0f;
  static constexpr float WAVE_RADIUS = 250.0f;
  static constexpr int32_t WAVE_DAMAGE_START = 700;
  static constexpr int32_t WAVE_DAMAGE_END = 100;
  static constexpr int32_t WAVE_KIND = 128;
  static constexpr double WAVE_RATE = 1.0;

  BulletFluGlop();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_impact(HitSphere* sphere, Vector3 at) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newHeading, float newSpeed);

  // Remote call, run on every peer; only the server sends it (or a call that runs on every
  // peer, such as a satellite's fire). z always travels as 0.
  static void launch(BulletFluGlop* glop, PlayerInfo* owner, Vector3 at, float heading, float speed);

  // The frame of the pulse at a phase in [0, 1): up and back down once a cycle.
  static int pulseFrame(float phase, int frameCount);
  // The look, on a client: the pulse moves on by dt.
  void pulse(double dt);
  // The ring of a burst at the point, growing to the size in a second; null without a
  // graphics device (it has vertices of its own).
  static ExplosionRing* burstRing(Vector3 at, float size);

  Texture* frames = nullptr;
  float speed = 0.0f;
  float pulsePhase = 0.0f;
};
