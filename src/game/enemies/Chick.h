#pragma once
// A small chick drawn as one animated sprite that lets droppings fall on the players. It has
// no state of its own to replicate: its animation phase is drawn alike on every peer when it
// is constructed, since the breathing also sizes its hit sphere.
#include <cstdint>

#include "engine/core/InterpolatedVector.h"
#include "game/enemies/Enemy.h"

class Skin;
class Texture;

class Chick : public Enemy {
  OXA_DECLARE_CLASS()
  Chick();

  void tick(double t, double dt) override;
  void netPostReplicate() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(Chick* chick);

  static int32_t pointsOn(int32_t planet) { return (planet + 10) * 50; }
  static int32_t hitPointsOn(int32_t planet) { return 50 * (planet + 1); }

  // First: the fields the interpolator's tick reads end it, beside the chick's own.
  InterpolatedVector recoilOffset{2, 4.0f};
  float bodyScale = 1.0f;
  float animSpeed = 3.0f;
  Texture* texture = nullptr;
  float animPhase;

 private:
  // The frame of animPhase; null without frames.
  Skin* skinOfPhase() const;
};
