#pragma once
// The invisible ring of damage a player's explosion leaves. At its birth it notes every enemy
// sphere in play; over its life its radius grows from 0 to the maximum while its damage moves
// from the start to the end value, and each noted sphere is struck once, in the tick the ring
// first reaches it, with that tick's damage. The server grows it and picks what it strikes;
// each strike travels to every peer, where the damage is applied. It draws nothing: whatever
// exploded shows the blast. Without an owner it lives its time and harms nothing.
#include <cstdint>

#include "game/core/GameObject.h"

class PlayerInfo;

class Shockwave : public GameObject {
  OXA_DECLARE_CLASS()
  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;

  virtual void local_construct(PlayerInfo* owner, Vector3 at, float newMaxRadius, int32_t newDamageStart,
                               int32_t newDamageEnd, int32_t newDamageKind, double newGrowthRate);
  // Every peer: the damage to the sphere's owner, credited to the owner's damage counter.
  virtual void local_hit(HitSphere* sphere, int32_t hitDamage, Vector3 at);

  // Remote calls, run on every peer; only the server sends them. z always travels as 0.
  static void construct(Shockwave* wave, PlayerInfo* owner, Vector3 at, float maxRadius, int32_t damageStart,
                        int32_t damageEnd, int32_t damageKind, double growthRate);
  static void hit(Shockwave* wave, HitSphere* sphere, int32_t damage, Vector3 at);

  // Server code: made, registered, constructed and spawned into the players' shot layer.
  static Shockwave* spawn(PlayerInfo* owner, Vector3 at, float maxRadius, int32_t damageStart, int32_t damageEnd,
                          int32_t damageKind, double growthRate);

  // The damage at a progress, truncated from single precision.
  int32_t damageAt(float atProgress) const;

  // ObjectRefNodes at the spheres not struck yet; a struck one is marked deleted.
  OxaBase candidates;
  int32_t damageKind = 0;
  float maxRadius = 0.0f;
  int32_t damageStart = 0;
  int32_t damageEnd = 0;
  double growthRate = 0.0;  // progress per second
  float progress = 0.0f;
};
