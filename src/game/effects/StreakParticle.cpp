/*
 * Draws a streak between two eased points on one line, a head and a later, faster tail, both
 * worked out anew from timeInState each tick.
 */
#include "game/effects/StreakParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Skin.h"
#include "game/effects/Ease.h"

StreakParticle::StreakParticle(Skin* skin, float x, float y, float z, float length, float angle, uint32_t colour,
                               double rate)
    : start(x, y, z), angle(angle), length(length), rate(rate), direction(std::cos(angle), std::sin(angle), 0.0f) {
  bSkipVisibility = true;
  setSkin(skin);
  rotation.z = angle;
  updateXform();
  color = colour;
}

StreakParticle::~StreakParticle() = default;

void StreakParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float p = float(rate * timeInState);
  const float head = Ease::out(0.0f, length, p);
  const float tail = Ease::out(0.0f, 1.25f * length, p - 0.25f);
  position = start + direction * head;
  const float width = pSkin ? pSkin->width : 1.0f;
  // Dividing by the skin's width turns the gap into a scale: a gap of 100 on a skin 50 wide gives
  // x 2 and y 1. The y scale stops at 0.25.
  scale.x = (head - tail) / width;
  scale.y = std::max(0.25f, scale.x * 0.5f);
  scale.z = 1.0f;
  updateXform();
  if (head < tail) bDeleted = true;
}
