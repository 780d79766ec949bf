#pragma once
// The empty saucer a destroyed UFO leaves: thrown out along the saucer's own up direction, it
// falls and spins away from upright until the server finds it out of view and removes it.
// Every peer moves it alike from the construct call and the state copies; its frames, its
// smoke trail and the sparks of its end are the clients' own. It is an enemy with hit points
// and two spheres, but the controller holds it while it falls, so in play only the view ends it.
#include <cstdint>

#include "game/enemies/Enemy.h"

class Texture;

class UfoWreck : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 1337;
  static constexpr int32_t HIT_POINTS = 1337;
  static constexpr float GRAVITY = 256.0f;
  static constexpr float SPIN = 6.0f;  // radians a second
  // What a peer may send: an angle and a velocity of a number any wreck could have.
  static constexpr float MOST_ANGLE = 1024.0f;
  static constexpr float MOST_SPEED = 65536.0f;

  UfoWreck();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  using Enemy::local_construct;
  virtual void local_construct(Vector3 at, float angle, Vector3 newVelocity);

  // Remote call, run on every peer; only the server sends it. z and the velocity's z never
  // travel.
  static void construct(UfoWreck* wreck, Vector3 at, float angle, Vector3 velocity);

  // The roll after dt: away from zero, a roll of exactly 0 counting as not positive.
  static float spunRoll(float roll, double dt);

  double smokeTimer = 0.0;
  double smokeInterval = 0.05;
  Texture* pSaucerTexture = nullptr;
  float saucerPhase = 0.0f;
  Vector3 velocity{0.0f, 0.0f, 0.0f};
};
