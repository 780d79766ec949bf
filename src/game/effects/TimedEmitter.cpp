/*
 * Moves an emission point along a falling arc and drops one smoke puff and one flash at a time
 * into two child layers. The layers do not move with the point, so the particles form a trail
 * behind it. After its time is up the emitter only waits for both layers to empty.
 */
#include "game/effects/TimedEmitter.h"

#include <cmath>
#include <numbers>

#include "engine/core/TextUtils.h"
#include "game/effects/ParticleBurst.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

TimedEmitter::TimedEmitter(float x, float y, float z, float angle, float speed, float size, uint32_t flashColourStart,
                           uint32_t flashColourEnd, uint32_t smokeColourStart, uint32_t smokeColourEnd, double rate,
                           double prewarm)
    : smokeLayer(new OxaBase()),
      flashLayer(new OxaBase()),
      velocity(Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed),
      rate(rate),
      size(size),
      flashColourStart(flashColourStart),
      flashColourEnd(flashColourEnd),
      smokeColourStart(smokeColourStart),
      smokeColourEnd(smokeColourEnd) {
  // The head start runs straight along the launch velocity, without gravity, and is counted in
  // emitter time, not in seconds.
  location = Vector3(x, y, z) + velocity * float(prewarm);
  addChild(smokeLayer);
  addChild(flashLayer);
}

TimedEmitter::~TimedEmitter() = default;

void TimedEmitter::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  // Motion runs on emitter time, so a higher rate flies the same arc faster. The emission timer
  // below runs on real seconds, so that emitter also drops fewer puffs.
  const float pdt = float(rate * dt);
  const float p = float(rate * timeInState);
  if (p > 1.0f) {
    if (!smokeLayer->getFirstChild() && !flashLayer->getFirstChild()) bDeleted = true;
    return;
  }
  velocity.y -= 256.0f * pdt;
  location = location + velocity * pdt;
  const float h = std::atan2(location.y - previousLocation.y, location.x - previousLocation.x);
  previousLocation = location;
  emitTimer += dt;
  if (emitTimer < emitInterval) return;
  // Starting again from zero drops any surplus, so a long tick emits one pair, not several.
  emitTimer = 0;
  const uint32_t smokeColour = lerpColor(smokeColourStart, smokeColourEnd, p);
  const uint32_t flashColour = lerpColor(flashColourStart, flashColourEnd, p);
  // With size 1, a is 4 and b is 2: over the life smoke shrinks from scale 4 to 2 and flashes from
  // 2 to 0.5, slowly at first because p is squared.
  const float a = 2 * size + 2, b = size + 1;
  const float smokeScale = size * (a + (2 - a) * p * p);
  const float flashScale = size * (b + (0.5f - b) * p * p);
  const float waver = size * std::cos(8.0f * float(timeInState));
  smokeLayer->addChild(ParticleBurst::createSmoke(1, location.x, location.y, location.z, 50, 50, h + PI + waver,
                                                  PI / 4, smokeScale, smokeScale, smokeColour, rate, rate));
  ParticleBurst* flash = ParticleBurst::createExplosion(1, location.x, location.y, location.z, 1, 1, h + PI, PI / 4,
                                                        flashScale, flashScale, flashColour, 4 * rate, 4 * rate);
  // A new flash goes in ahead of the older ones in its layer.
  BasicLink::insertBefore(flash, flashLayer->firstChild, flashLayer);
}
