/*
 * Each burst spawner creates an empty burst, draws random numbers for each piece and adds the
 * finished particles as children; after that the particles run themselves. In sparks, debris and
 * trails a single random factor per piece sets several properties at once, so size, speed or
 * distance, and in some cases rate, stay matched instead of varying independently.
 */
#include "game/effects/Effects.h"

#include <cmath>
#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/media/Texture.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SmokePuff.h"
#include "game/effects/SparkParticle.h"
#include "game/effects/TimedEmitter.h"
#include "game/core/GameResources.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
float lerp(float a, float b, float s) { return a + (b - a) * s; }

// The order matters: pickDebrisSkin takes entries 0 to 2 as one group and 3 to 4 as another, so
// inserting a name in the middle shifts both groups.
constexpr const char* DEBRIS[] = {"debrisNut", "debrisScrew", "debrisPanel", "debrisGlass", "debrisGlass2",
                                  "debrisEggshell"};

// The top byte is alpha. In every style the flash ends at alpha 0 while both smoke colours are
// opaque.
struct TrailColours {
  uint32_t flashStart, flashEnd, smokeStart, smokeEnd;
};
constexpr TrailColours TRAIL_STYLES[] = {
    {0xFFFFFFFF, 0x00FFFF80, 0xFF606060, 0xFFCCCCCC},  // grey
    {0xFFFF8080, 0x00FFFF80, 0xFFFFFF00, 0xFF800000},  // yellow, dark red
    {0xFFFFFFFF, 0x00FF0000, 0xFFFF0000, 0xFFFFFF00},  // red, yellow
    {0xFFFFFFFF, 0x00FFFFFF, 0xFFFF4000, 0xFFCC0000},  // orange, red
    {0xFFFFFFFF, 0x00FFFFFF, 0xFF0040FF, 0xFF0000FF},  // blue
    {0xFFFFFFFF, 0x00FFFFFF, 0xFFFF00FF, 0xFF8000FF},  // magenta, purple
    {0xFFFFFFFF, 0x00FFFFFF, 0xFF00FF00, 0xFF00FF00},  // green
};
}  // namespace

ParticleBurst* Effects::spawnSparks(int count, Skin* skin, float x, float y, float z, float direction, float spread,
                                    float minDistance, float maxDistance, float minWidth, float maxWidth,
                                    double rate) {
  auto* burst = ParticleBurst::createEmpty();
  for (int i = 0; i < count; ++i) {
    // Angles are spread evenly around direction, half of the spread to each side.
    float angle = direction - spread / 2 + gameRandomFraction() * spread;
    // Short of a full circle, straight down stays clear.
    if (spread < 6.2831855f) {
      // Angles above 3π/2 move on by π/8 and those between π and 3π/2 move back by π/8, which
      // opens a gap of π/4 around straight down: 4.8 becomes about 5.19 and 4.6 about 4.21. The
      // raw angle is tested without wrapping, so down counts as 3π/2 here, not as -π/2.
      if (angle > 4.712389f) angle += 0.3926991f;
      else if (angle > PI) angle -= 0.3926991f;
    }
    const float r2 = gameRandomFraction();
    // Squaring favours the low end: a draw of 0.5 gives 0.25, so many short, thin sparks surround
    // a few long, wide ones. The far ones also run slower, down to half the rate at q = 1.
    const float q = r2 * r2;
    burst->addChild(new SparkParticle(skin, x, y, z, angle, lerp(minDistance, maxDistance, q),
                                      lerp(minWidth, maxWidth, q), lerp(float(rate), float(rate * 0.5), q)));
  }
  return burst;
}

ParticleBurst* Effects::spawnDebris(int count, int kind, float x, float y, float z, float direction, float spread,
                                    float speedOfLargest, float speedOfSmallest, float minScale, float maxScale,
                                    bool bShrink, double rate, double prewarm) {
  auto* burst = ParticleBurst::createEmpty();
  for (int i = 0; i < count; ++i) {
    const float size = gameRandomFraction();
    const float angle = direction - spread / 2 + gameRandomFraction() * spread;
    // Picked again for each piece, so kinds 6 to 8 mix textures within one burst.
    Texture* skin = pickDebrisSkin(kind);
    burst->addChild(new DebrisParticle(skin, x, y, z, angle, lerp(speedOfSmallest, speedOfLargest, size),
                                       lerp(minScale, maxScale, size), bShrink, rate, prewarm));
  }
  return burst;
}

// One call makes a single puff, and the burst is just its container; a denser cloud takes several
// calls.
ParticleBurst* Effects::spawnSmoke(float x, float y, float z, float minDistance, float maxDistance, float direction,
                                   float spread, float minScale, float maxScale, double minRate, double maxRate) {
  auto* burst = ParticleBurst::createEmpty();
  const float angle = direction + spread / 2 * (2 * gameRandomFraction() - 1);
  const float distance = lerp(minDistance, maxDistance, gameRandomFraction());
  const double rate = minRate + (maxRate - minRate) * gameRandomFraction();
  const float scale = lerp(minScale, maxScale, gameRandomFraction());
  burst->addChild(new SmokePuff(x, y, z, distance, angle, scale, findFrames("smoke"), rate));
  return burst;
}

ParticleBurst* Effects::spawnSmokeTrail(Texture* debrisSkin, int count, float x, float y, float z, float direction,
                                        float spread, float speed1, float speed0, float size0, float size1,
                                        int style, double rate, double prewarm) {
  // The style indexes the table directly, so this check has to come before the lookup.
  OXA_ASSERT(style >= 0 && style < int(std::size(TRAIL_STYLES)));
  const TrailColours& c = TRAIL_STYLES[style];
  auto* burst = ParticleBurst::createEmpty();
  for (int i = 0; i < count; ++i) {
    const float r1 = gameRandomFraction();
    // The factor runs from 1 down to 0.25 and leans towards 1: a draw of 0.5 gives 0.8125. So
    // speed and size stay at least a quarter of the way from speed0 and size0 towards speed1 and
    // size1.
    const float w = 1 - 0.75f * r1 * r1;
    const float angle = direction - spread / 2 + gameRandomFraction() * spread;
    const float speed = lerp(speed0, speed1, w), size = lerp(size0, size1, w);
    // This scales the rate by 0.25 + 0.75 * w: the full rate at w = 1 and 0.4375 of it at w =
    // 0.25.
    const double trailRate = rate * 0.25 + (rate - rate * 0.25) * w;
    burst->addChild(new TimedEmitter(x, y, z, angle, speed, size, c.flashStart, c.flashEnd, c.smokeStart, c.smokeEnd,
                                     trailRate, prewarm));
    // The piece gets the same angle, speed, size, rate and prewarm as its emitter. Change them
    // together, or the trail and the piece drift apart.
    if (debrisSkin) burst->addChild(new DebrisParticle(debrisSkin, x, y, z, angle, speed, size, true, trailRate, prewarm));
  }
  return burst;
}

Texture* Effects::pickDebrisSkin(int kind) {
  if (kind == 6) kind = int(gameRandom() % 3);
  else if (kind == 7) kind = 3 + int(gameRandom() & 1);
  else if (kind == 8) kind = int(gameRandom() % 6);
  // The random kinds have already been replaced by table indices here, so this rejects only
  // negative kinds and those above 8.
  if (kind < 0 || kind >= int(std::size(DEBRIS))) return nullptr;
  return findFrames(DEBRIS[kind]);
}

ExplosionRing* Effects::spawnRing(Skin* skin, float x, float y, float z, uint32_t colour, float radius,
                                  double holeFraction, double rate) {
  return new ExplosionRing(skin, x, y, z, colour, radius, holeFraction, rate);
}
