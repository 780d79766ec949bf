#pragma once
// A floating mine with a burning fuse. The first real hit sets it off; when a player's shot
// (or a blast a player owns) did it, it leaves a shockwave of its blast radius owned by that
// player, which can set off the bombs around it in turn. Every peer builds it and its end
// alike; the shockwave is the server's, the fuse's glints, the ring and the bang the clients'.
#include <cstdint>

#include "game/enemies/Enemy.h"

class Bomb : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 10;
  static constexpr int32_t POINTS = 10;
  static constexpr float SPHERE_RADIUS = 20.0f;
  static constexpr int32_t BLAST_START = 2000;
  static constexpr int32_t BLAST_END = 200;
  static constexpr int32_t BLAST_KIND = 0x20;
  // The largest blast a peer may send.
  static constexpr float MOST_RADIUS = 4096.0f;

  Bomb();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_die(GameObject* killer) override;
  using Enemy::local_construct;
  virtual void local_construct(float newBlastRadius);

  // Remote call, run on every peer; only the server sends it.
  static void construct(Bomb* bomb, float blastRadius);

  static bool isBlastRadius(float radius);

  double glintTimer = 0.0;
  double glintInterval = 0.05;
  float blastRadius = 0.0f;
};
