#pragma once
// A gift box coloured by its weapon type: it falls straight down and gives the collecting
// player that weapon, one level higher when the ship already carries it.
#include <cstdint>

#include "game/pickups/Collectible.h"
#include "game/session/ControllerDrop.h"

class Texture;

class CollectibleGift : public Collectible, public ControllerDrop {
  OXA_DECLARE_CLASS()
  CollectibleGift();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_collect(HitSphere* collector) override;
  virtual void local_spawn(int32_t type, Vector3 at);

  // Remote call, run on every peer; only the server sends it.
  static void spawn(CollectibleGift* item, int32_t type, Vector3 at);
  void dropAt(Vector3 at, OxaBase*, int32_t kind) override { spawn(this, kind, at); }
  static bool isGiftType(int32_t type) { return type >= 0 && type <= 9; }

  Texture* pAnimFrames = nullptr;
  Texture* pBowFrames = nullptr;
  Renderable bow;
  float animPhase = 0.0f;
  int32_t giftType = 10;

 private:
  // Client code: the box's and the bow's frames of animPhase, the bow on the box.
  void showFrame();
};
