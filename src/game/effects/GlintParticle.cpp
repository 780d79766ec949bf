/*
 * Places a sprite along a straight line fixed at construction, using progress computed from the
 * time in the state; only the roll is accumulated from tick to tick.
 */
#include "game/effects/GlintParticle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Skin.h"
#include "game/core/GameResources.h"

GlintParticle::GlintParticle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate)
    : start(x, y, z), end(start + Vector3(std::cos(angle), std::sin(angle), 0.0f) * distance), rate(rate) {
  color = colour;
  bSkipVisibility = true;
  spin = gameRandomFraction() * 2.0f * std::numbers::pi_v<float>;
  setSkin(findSkin("glint:0"));
}

GlintParticle::~GlintParticle() = default;

void GlintParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float p = float(rate * timeInState);
  if (p > 1.0f) {
    bDeleted = true;
    return;
  }
  // Scaling by the rate gives about 4 radians of turn over the whole life, however short or long
  // that is.
  spin += float(dt * 4.0 * rate);
  const float s = 1.5f * (1.0f - p * p);
  // Halfway through its life the glint has covered 0.75 of the way and its scale is 1.125.
  position = start + (end - start) * (1.0f - (1.0f - p) * (1.0f - p));
  rotation = Vector3(0.0f, 0.0f, spin);
  scale = Vector3(s, s, 1.0f);
  updateXform();
}
