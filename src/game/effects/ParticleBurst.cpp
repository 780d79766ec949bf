/*
 * Fills a container with particles that share a starting point and fan out from it. The
 * constructor and the glint and vent factories take angle and distance from drawFan, then hand
 * each new particle to the burst as a child. From then on the particles run by themselves, and the
 * burst only watches for its child list to become empty.
 */
#include "game/effects/ParticleBurst.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Texture.h"
#include "game/effects/AnimatedParticle.h"
#include "game/effects/GlintParticle.h"
#include "game/effects/VentParticle.h"
#include "game/core/GameResources.h"

ParticleBurst::FanDraw ParticleBurst::drawFan(float direction, float spread, float minDistance, float maxDistance) {
  // u runs from -1 at one edge of the fan to 1 at the other, and is kept because both the angle
  // and the edge falloff depend on it.
  const float u = 2.0f * gameRandomFraction() - 1.0f;
  FanDraw d;
  d.angle = direction + spread * 0.5f * u;
  d.distance = minDistance + (maxDistance - minDistance) * gameRandomFraction();
  // The factor is 1 in the middle, about 0.71 at u = 0.5 and 0 at the edges, so minDistance is no
  // lower bound in a partial fan. A full circle has no edges and skips this. For example,
  // direction 0 and spread 1.0 with u = 0.5 gives angle 0.25 and 0.71 of the drawn distance.
  if (spread < 6.2831855f) d.distance *= std::cos(u * std::numbers::pi_v<float> / 2.0f);
  return d;
}

ParticleBurst::ParticleBurst(int count, float x, float y, float z, float minDistance, float maxDistance,
                             float direction, float spread, float minScale, float maxScale, uint32_t colour,
                             Texture* frames, double minRate, double maxRate) {
  // A count of zero or less adds nothing, and the burst then goes at its first tick.
  for (int i = 0; i < count; ++i) {
    const FanDraw fan = drawFan(direction, spread, minDistance, maxDistance);
    // Rate and scale are drawn after the fan's two numbers; changing the order changes the
    // particles a given random sequence produces.
    const double rate = minRate + (maxRate - minRate) * gameRandomFraction();
    const float scale = minScale + (maxScale - minScale) * gameRandomFraction();
    addChild(new AnimatedParticle(x, y, z, fan.distance, fan.angle, scale, colour, frames, rate));
  }
}

ParticleBurst::~ParticleBurst() = default;

ParticleBurst* ParticleBurst::createSmoke(int count, float x, float y, float z, float minDistance, float maxDistance,
                                          float direction, float spread, float minScale, float maxScale,
                                          uint32_t colour, double minRate, double maxRate) {
  // Only the frames are fixed here; the other arguments pass straight through to the constructor.
  return new ParticleBurst(count, x, y, z, minDistance, maxDistance, direction, spread, minScale, maxScale, colour,
                           findFrames("smoke"), minRate, maxRate);
}

ParticleBurst* ParticleBurst::createExplosion(int count, float x, float y, float z, float minDistance,
                                              float maxDistance, float direction, float spread, float minScale,
                                              float maxScale, uint32_t colour, double minRate, double maxRate) {
  return new ParticleBurst(count, x, y, z, minDistance, maxDistance, direction, spread, minScale, maxScale, colour,
                           findFrames("explosion"), minRate, maxRate);
}

ParticleBurst* ParticleBurst::ParticleBurstGlint(int count, float x, float y, float z, float minDistance,
                                                 float maxDistance, float direction, float spread, uint32_t colour,
                                                 double rate) {
  ParticleBurst* burst = createEmpty();
  for (int i = 0; i < count; ++i) {
    const FanDraw fan = drawFan(direction, spread, minDistance, maxDistance);
    // No rate or scale is drawn here, unlike in the constructor, but each glint draws its own
    // first spin after its fan numbers.
    burst->addChild(new GlintParticle(x, y, z, fan.distance, fan.angle, colour, rate));
  }
  return burst;
}

ParticleBurst* ParticleBurst::ParticleBurstVent(int count, float x, float y, float z, float minDistance,
                                                float maxDistance, float direction, float spread, uint32_t colour,
                                                double rate) {
  ParticleBurst* burst = createEmpty();
  for (int i = 0; i < count; ++i) {
    const FanDraw fan = drawFan(direction, spread, minDistance, maxDistance);
    burst->addChild(new VentParticle(x, y, z, fan.distance, fan.angle, colour, rate));
  }
  return burst;
}

// The default constructor is private, so outside code gets an empty burst through here. Its
// children must be added before its first tick, or it deletes itself.
ParticleBurst* ParticleBurst::createEmpty() { return new ParticleBurst(); }

void ParticleBurst::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  if (!firstChild) bDeleted = true;
}
