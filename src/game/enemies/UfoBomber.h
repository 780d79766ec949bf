#pragma once
// The UFO that drops eggs aimed at a player, behind a glass dome; a chicken pilot bails out of
// its wreck.
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/enemies/Ufo.h"

class UfoBomber : public Ufo {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 5000;
  static constexpr float EGG_SPEED = 150.0f;
  static constexpr float EGG_SPREAD = 60.0f;  // across the aim line, centred on it

  UfoBomber();

  void tick(double t, double dt) override;
  void render() override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;
  int32_t hitPointsOn(int32_t planet) const override { return (planet + 5) * 200; }

  // Remote call, run on every peer; only the server sends it.
  static void construct(UfoBomber* ufo);

  // Where the egg starts: `offset` across the line from `at` along `heading`.
  static Vector3 eggStart(Vector3 at, float heading, float offset);

  Renderable overlay;
};
