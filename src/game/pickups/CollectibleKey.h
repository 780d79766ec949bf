#pragma once
// A key: bursts out of its carrier, falls and bounces, is worth 11111 points and counts in the
// collecting player's profile on that player's own machine.
#include "game/pickups/Collectible.h"

class Texture;

class CollectibleKey : public Collectible {
  OXA_DECLARE_CLASS()
  CollectibleKey();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_collect(HitSphere* collector) override;
  virtual void local_spawn(Vector3 at);

  // Remote call, run on every peer; only the server sends it.
  static void spawn(CollectibleKey* item, Vector3 at);

  Vector3 gravity{0, -256, 0};
  Texture* pAnimFrames = nullptr;
  float animPhase = 0.0f;
  Renderable corona;
};
