#pragma once
// A burning fragment: a point on a ballistic arc that leaves smoke puffs and small flashes
// behind it every 0.075 seconds for 1/rate seconds, their colours changing over its life. The
// smoke lies in the first layer, the flashes in the second, above it. Local.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class TimedEmitter : public OxaBase {
 public:
  TimedEmitter(float x, float y, float z, float angle, float speed, float size, uint32_t flashColourStart,
               uint32_t flashColourEnd, uint32_t smokeColourStart, uint32_t smokeColourEnd, double rate,
               double prewarm);
  ~TimedEmitter() override;

  // Once its time is over and both layers are empty, it deletes itself with them: left in the
  // tree it would stay there, inert, for as long as its parent lives.
  void tick(double t, double dt) override;

  OxaBase* smokeLayer;
  OxaBase* flashLayer;
  double emitTimer = 0.075;  // starting at the interval makes the first tick emit
  double emitInterval = 0.075;
  Vector3 location;
  Vector3 previousLocation{0, 0, 0};
  Vector3 velocity;  // units per unit of emitter time
  double rate;       // emitter time per second
  float size;
  uint32_t flashColourStart, flashColourEnd, smokeColourStart, smokeColourEnd;
};
