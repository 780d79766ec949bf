#pragma once
// The rocket satellite's rocket: it flies straight on at its launch speed, animated and
// trailing exhaust, and explodes on the first enemy sphere it touches. The blast deals the
// rocket's own damage to that sphere, clears every enemy shot from the field (and nothing
// else) and, when a player fired it, leaves a wide shockwave; clients see three rings, a long
// shake, and hear it. Off the view it is gone without a blast.
#include <cstdint>

#include "game/effects/ExhaustEmitter.h"
#include "game/projectiles/Bullet.h"

class Texture;

class BulletRocket : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float HIT_RADIUS = 20.0f;
  static constexpr float WAVE_RADIUS = 1000.0f;
  static constexpr int32_t WAVE_DAMAGE_START = 1000;
  static constexpr int32_t WAVE_DAMAGE_END = 100;
  static constexpr int32_t WAVE_KIND = 2;
  static constexpr double WAVE_RATE = 0.5;

  BulletRocket();
  ~BulletRocket() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_impact(HitSphere* sphere, Vector3 at) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float newHeading, float newSpeed);

  // Remote call, run on every peer; only the server sends it (or a call that runs on every
  // peer, such as a satellite's fire). z always travels as 0.
  static void launch(BulletRocket* rocket, PlayerInfo* owner, Vector3 at, float heading, float speed);

  // The look, on a client: the animation and the exhaust move on by dt.
  void animate(double t, double dt);
  // The blast's three rings at the point, growing to the size, appended to the container;
  // none without a graphics device (they have vertices of their own).
  static void blastRings(Vector3 at, float size, OxaBase* into);

  Texture* animSprite = nullptr;
  ExhaustEmitter exhaust;
  float speed = 0.0f;
  float animPhase = 0.0f;  // local: rockets do not animate in step
};
