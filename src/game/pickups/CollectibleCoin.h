#pragma once
// A coin of three values: bursts out, falls and bounces.
#include <cstdint>

#include "game/pickups/Collectible.h"

class Texture;

class CollectibleCoin : public Collectible {
  OXA_DECLARE_CLASS()
  CollectibleCoin();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_collect(HitSphere* collector) override;
  virtual void local_spawn(int32_t type, Vector3 at);

  // Remote call, run on every peer; only the server sends it.
  static void spawn(CollectibleCoin* item, int32_t type, Vector3 at);
  static bool isCoinType(int32_t type) { return type >= 0 && type <= 2; }
  // Points and scale of a value 0 (plain) to 2; the coins' shared look and reward.
  static int32_t pointsOf(int32_t value);
  static float scaleOf(int32_t value);
  static void collectCoin(Collectible* coin, HitSphere* collector);
  // Every client: the coin animation.
  static void animate(Renderable* coin, Texture* frames, float& phase, double dt);

  Vector3 gravity{0, -256, 0};
  int32_t coinType = 3;
  Texture* pAnimFrames = nullptr;
  float animPhase = 0.0f;
};
