#pragma once
// The apple core of wave 79: a small animated sprite at the centre of its wave's rings of
// barriers, riding with their anchor group. It is tough (50000 hit points, no hit takes more
// than 5000) and holds its fire for 20 s, then shoots bursts of three bolts at a random player.
// Its death clears every enemy shot, ends in a yellow and orange blast and, while any barrier of
// its group still stands, pays three satellites.
//
// Construction, attacks and the death are bodies every peer runs; the bolts and satellites are
// the server's (from its own generator) and reach the clients as its calls; the frames, effects,
// sounds and the shake are the clients'.
#include <cstdint>

#include "game/enemies/Enemy.h"

class HitSphere;
class Texture;

class BossAppleCore : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 50000;
  static constexpr int32_t MAX_DAMAGE = 5000;
  static constexpr int32_t POINTS = 100000;
  static constexpr double FIRST_ATTACK = 20.0;
  static constexpr double BURST_PAUSE = 3.0;
  static constexpr int32_t BOLTS_PER_BURST = 3;
  static constexpr double BOLT_INTERVAL = 0.25;
  // The crazy beam's kind of damage hurts it a quarter more.
  static constexpr uint32_t WEAK_KINDS = 64;
  static constexpr float SPHERE_RADIUS = 20.0f;
  static constexpr float BOLT_SPEED = 512.0f;
  static constexpr int32_t SATELLITES = 3;

  BossAppleCore();

  void tick(double t, double dt) override;
  void local_construct() override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossAppleCore* core);

  // The frame shown at the phase (0 to 1) of a sheet of `frames`: the sheet plays once a
  // second, whatever its length; -1 (nothing to show) for a sheet without frames.
  static int32_t frameAt(float phase, int32_t frames);

  HitSphere* sphere() const;

  // The frames of "appleCore"; null without data.
  Texture* frameSkin = nullptr;
  float framePhase = 0.0f;

 private:
  // Client code: the frame of the time since the core was made here.
  void animate(double dt);
  // Server code: the bolt at the drawn player's ship; none without a ship or a direction.
  void fireAt(Vector3 at);
  // Server code, from the death: another member of the group (a barrier) still stands.
  bool isShieldLeft() const;
  void showDeath();
};
