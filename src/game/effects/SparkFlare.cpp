/*
 * Builds a fan of streaks as children and plays its own flash over them. The flash runs on the
 * time in the state, the streaks on their own rate, so either may finish first and deletion waits
 * for both.
 */
#include "game/effects/SparkFlare.h"

#include <algorithm>

#include "engine/core/ChildIterator.h"
#include "engine/media/Skin.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/StreakParticle.h"
#include "game/core/GameResources.h"

SparkFlare::SparkFlare(int count, float x, float y, float z, float minLength, float maxLength, float direction,
                       float spread, uint32_t colour, float flareScale, double rate)
    : flareScale(flareScale) {
  setSkin(findSkin("flareBig:0"));
  position = Vector3(x, y, z);
  updateXform();
  // Colour 0 is a marker for the default look, not black; streaks and flash each replace it with a
  // colour of their own.
  Skin* streak = findSkin(colour == 0 ? "spark:1" : "spark:0");
  const uint32_t streakColour = colour == 0 ? 0xFFFFFFFFu : colour;
  for (int i = 0; i < count; ++i) {
    const ParticleBurst::FanDraw fan = ParticleBurst::drawFan(direction, spread, minLength, maxLength);
    addChild(new StreakParticle(streak, x, y, z, fan.distance, fan.angle, streakColour, rate));
  }
  color = colour == 0 ? 0xFFFF4000u : colour;
}

SparkFlare::~SparkFlare() = default;

void SparkFlare::tick(double t, double dt) {
  Renderable::tick(t, dt);
  // The factor 4 ends the flash at 0.25 s; at 0.125 s it has half its starting scale.
  const float k = std::min(float(timeInState * 4.0), 1.0f);
  setScaleXY(flareScale * (1.0f - k));
  if (k >= 1.0f && !firstChild) bDeleted = true;
}

void SparkFlare::render() {
  // The base-class call draws the children; swapping the two calls would put the streaks over the
  // flash.
  OxaBase::render();
  Renderable::render();
}
