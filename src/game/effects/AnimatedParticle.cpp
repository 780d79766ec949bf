/*
 * Both the place on the path and the texture frame come from one progress value, p, computed from
 * the time in state rather than added up per tick, so uneven frame times do not bend the motion.
 */
#include "game/effects/AnimatedParticle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Texture.h"

AnimatedParticle::AnimatedParticle(float x, float y, float z, float distance, float angle, float scale,
                                   uint32_t colour, Texture* frames, double rate)
    : frames(frames),
      start(x, y, z),
      end(start + Vector3(std::cos(angle), std::sin(angle), 0.0f) * distance),
      rate(rate) {
  color = colour;
  bSkipVisibility = true;
  rotation.z = gameRandomFraction() * 2.0f * std::numbers::pi_v<float>;
  updateXform();
  this->scale.x = this->scale.y = scale;
  updateXform();
}

AnimatedParticle::~AnimatedParticle() = default;

void AnimatedParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float p = float(rate * timeInState);
  if (p > 1.0f) {
    bDeleted = true;
    return;
  }
  if (const size_t n = frames->skins.size(); n > 0) {
    // With 5 frames, p = 0.5 gives index 2 and p = 0.99 still gives 3; index 4 needs p = 1.
    const size_t index = size_t(p * float(n - 1));
    if (frames->skins[index]) pSkin = frames->skins[index];
  }
  // Half the time covers three quarters of the way: 1 - 0.5 * 0.5 = 0.75.
  position = start + (end - start) * (1.0f - (1.0f - p) * (1.0f - p));
  updateXform();
}
