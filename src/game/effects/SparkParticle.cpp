/*
 * Moves a streak step by step along a curve: each tick turns the heading a little, then advances
 * along it, so position and roll carry the state between ticks.
 */
#include "game/effects/SparkParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/media/Skin.h"

// A spark flying level bends by about one radian towards negative y over its life, whichever side
// it flies to; one flying straight up or down keeps its course. The length is half the distance,
// at most 50: 60 gives 30, 200 gives 50.
SparkParticle::SparkParticle(Skin* skin, float x, float y, float z, float angle, float distance, float width,
                             double rate)
    : rate(rate), width(width), distance(distance), turn(-std::cos(angle)), length(std::min(distance * 0.5f, 50.0f)) {
  bSkipVisibility = true;
  const Vector3 at(x, y, z), roll(0, 0, angle), none(0, 0, 1);
  // Invisible (no length) until its first tick.
  setSkinAndTransform(skin, &at, &roll, &none);
}

SparkParticle::~SparkParticle() = default;

void SparkParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float step = float(dt * rate);
  const float p = float(timeInState * rate);
  if (p > 1.0f) bDeleted = true;
  const float heading = rotation.z + step * turn;
  position = position + Vector3(std::cos(heading), std::sin(heading), 0.0f) * (step * distance);
  rotation.z = heading;
  // The fallback of 1 keeps the division below valid without a skin or with a zero width.
  const float skinWidth = pSkin && pSkin->width != 0 ? pSkin->width : 1.0f;
  // The sine grows the streak from nothing to full length at half its life and back. Dividing by
  // the skin's width turns a length into a scale: 50 on a skin 100 wide is 0.5.
  scale = Vector3(std::sin(std::numbers::pi_v<float> * p) * length / skinWidth, width, 1.0f);
  updateXform();
}
