#pragma once
// A weapon power-up: an animated atom that falls straight down and raises the collecting
// player's weapon by one level. One reserved for a player shows a glow in the player's colour
// and counts in no statistics.
#include "game/pickups/Collectible.h"
#include "game/session/ControllerDrop.h"

class Texture;

class CollectiblePowerup : public Collectible, public ControllerDrop {
  OXA_DECLARE_CLASS()
  CollectiblePowerup();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_collect(HitSphere* collector) override;
  virtual void local_spawn(Vector3 at, OxaBase* player);

  // Remote call, run on every peer; only the server sends it. player may be null.
  static void spawn(CollectiblePowerup* item, Vector3 at, OxaBase* player);
  void dropAt(Vector3 at, OxaBase* player, int32_t) override { spawn(this, at, player); }

  Texture* pAnimFrames = nullptr;
  float animPhase = 0.0f;
  Renderable glow;
};
