#pragma once
// The jet of exhaust puffs behind a projectile, embedded in it: the owner writes the nozzle's
// position and angle every frame and calls tick and render. A fixed pool of puffs is reused for
// ever; each restarts at the nozzle when it has faded, at a random place across it.
#include <array>
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"
#include "game/effects/ExhaustPuff.h"

class ExhaustEmitter : public OxaBase {
 public:
  // Every puff is hidden at a random age, so that they appear one by one as they expire.
  ExhaustEmitter();
  ~ExhaustEmitter() override;

  // Moves and fades the puffs; it runs no state clock and has no children.
  void tick(double t, double dt) override;
  void render() override;

  Vector3 position{0, 0, 0};  // the nozzle; x and y are used
  float angle = 0;            // the direction the puffs fly
  float width = 8.0f;         // the nozzle's width across the jet
  float speed = 100.0f;       // units per second
  uint32_t colour = 0xFFFFFFFF;
  static constexpr int puffCount = 20;
  std::array<ExhaustPuff, puffCount> puffs;

 private:
  void restart(ExhaustPuff& puff);
};
