#pragma once
// A coin that drifts at the velocity its spawner gives it instead of falling; it disappears
// after 60 s or once it has left the view. Types 1 to 3 are the values 0 to 2 of the coin.
#include <cstdint>

#include "game/pickups/Collectible.h"

class Texture;

class CollectibleFloatingCoin : public Collectible {
  OXA_DECLARE_CLASS()
  CollectibleFloatingCoin();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_collect(HitSphere* collector) override;
  virtual void local_spawn(int32_t type, Vector3 at, Vector3 drift);

  // Remote call, run on every peer; only the server sends it.
  static void spawn(CollectibleFloatingCoin* item, int32_t type, Vector3 at, Vector3 drift);
  static bool isFloatingCoinType(int32_t type) { return type >= 1 && type <= 3; }

  int32_t coinType = 4;
  Texture* pAnimFrames = nullptr;
  float animPhase = 0.0f;
  double lifetime = 60.0;
};
