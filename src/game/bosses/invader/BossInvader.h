#pragma once
// One block of the alien mothership of wave 69: a tile of the ship's picture that rides with the
// ship's anchor group on a 9-unit grid. A block is shielded while any of the (up to three) blocks
// below it lives: its hits do nothing and its attacks make no shot. Once the last of them is
// gone the server opens the block's sphere to damage for good, the clients tint it, and it
// fires a bullet straight down on its attack timer. A destroyed block falls away as a chunk of
// its tile; the ship's last block also leaves a satellite.
//
// Construction, links, attacks and deaths are bodies every peer runs, so the blocks, their
// bullets and chunks get the same ids everywhere; the opening of a sphere, the satellite and
// the chunk are the server's and reach the clients as its calls.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/enemies/Enemy.h"

class HitSphere;

class BossInvader : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 2500;
  static constexpr int32_t POINTS = 2500;
  static constexpr float SPHERE_RADIUS = 18.0f;
  static constexpr int32_t GRID = 9;
  // The tint of a block that can be hurt.
  static constexpr uint32_t EXPOSED_COLOUR = 0xFFFFD0FF;
  static constexpr uint32_t SHIELDED_COLOUR = 0xFFFFFFFF;
  static constexpr float SHOT_DROP = 20.0f;
  static constexpr float SHOT_SPEED = 100.0f;
  static constexpr float CHUNK_SPEED = 100.0f;

  BossInvader();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;

  using Enemy::local_construct;
  virtual void local_construct(int32_t newFrame);
  // The three blocks that shield this one (none where the grid has no block).
  void local_linkParts(BossInvader* a, BossInvader* b, BossInvader* c);

  // Remote calls, run on every peer; only the server sends them.
  static void construct(BossInvader* block, int32_t frame);
  static void linkParts(BossInvader* block, BossInvader* a, BossInvader* b, BossInvader* c);

  // A frame of the ship's sheet, as a peer may name it (any from 0 without data).
  static bool isKnownFrame(int32_t frame);

  // No shielding block is left.
  bool isExposed() const { return !linkedPart1.get() && !linkedPart2.get() && !linkedPart3.get(); }
  HitSphere* sphere() const;

  ObjectRef linkedPart1;
  ObjectRef linkedPart2;
  ObjectRef linkedPart3;
  int32_t frame = 0;

 private:
  // Server code, from the death: the satellite of the ship's last block.
  bool isLastOfItsGroup() const;
  void showFrame();
};
