#pragma once
// Food of ten types: bursts out, falls and bounces, feeds the player's food counter and gives
// the points of its type.
#include <cstdint>

#include "game/pickups/Collectible.h"

class CollectibleFood : public Collectible {
  OXA_DECLARE_CLASS()
  CollectibleFood();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_collect(HitSphere* collector) override;
  virtual void local_spawn(int32_t type, Vector3 at);

  // Remote call, run on every peer; only the server sends it.
  static void spawn(CollectibleFood* item, int32_t type, Vector3 at);
  static bool isFoodType(int32_t type) { return type >= 0 && type <= 9; }
  // The food units and the points of a type 0 to 9.
  static int32_t valueOf(int32_t type);
  static int32_t pointsOf(int32_t type);

  Vector3 gravity{0, -256, 0};
  int32_t foodValue = 0;
  int32_t foodType = 10;
  float spinSpeed = 0.0f;
  float spinAngle = 0.0f;
  // The food's share of the wave's statistics is counted once, whatever the state copies do.
  bool bCounted = false;
};
