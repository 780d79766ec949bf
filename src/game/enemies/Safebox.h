#pragma once
// The alien container: a heavy box that drifts along its movers while it rolls slowly, shows a
// more battered frame of its picture at each damage stage, and when destroyed lets one
// satellite weapon loose for every player in the game. Its hit points and spin are made on
// every peer inside the construct call; the satellites are the server's and spawn on clients.
#include <cstdint>

#include "game/enemies/EnemyDamageStage.h"

class Texture;

class Safebox : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr float SPHERE_RADIUS = 40.0f;
  static constexpr int32_t BASE_POINTS = 10000;

  Safebox();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void applyDamageStageSkin() override;
  void onDamageStageChanged() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(Safebox* box);

  // The box's hit points on a planet.
  static int32_t hitPointsOn(int32_t planet) { return (planet + 10) * 500; }
  // The roll speed from the construct call's two shared draws: the side (0 or 1) and a value
  // in [0, pi).
  static float spinRateOf(int32_t side, float draw);
  // A spin rate as a peer may send it: a number no larger than a quarter turn a second.
  static bool isSpinRate(float rate);

  Texture* pBoxTexture = nullptr;
  float spinRate = 0.0f;
};
