/*
 * Flight runs in particle time, rate * dt, so a higher rate plays the fall faster, while the
 * tumbling runs in plain seconds. The constructor scatters the spin and shrink speeds, and each
 * tick integrates the flight, picks the frame, and then decides whether the piece is finished.
 */
#include "game/effects/DebrisParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Texture.h"

DebrisParticle::DebrisParticle(Texture* frames, float x, float y, float z, float angle, float speed, float scale,
                               bool bShrink, double rate, double prewarm)
    : frames(frames), location(0, 0, 0), velocity(0, 0, 0), baseScale(scale), bShrink(bShrink), rate(rate) {
  shrinkRate = rate * (0.5 * gameRandomFraction() + 1.0);
  animPhase = gameRandomFraction();
  const float animDirection = (gameRandom() & 1) ? 1.0f : -1.0f;
  animRate = animDirection * (0.25f + 0.75f * gameRandomFraction());
  this->scale.x = this->scale.y = baseScale;
  updateXform();
  rotation.z = gameRandomFraction() * 2.0f * std::numbers::pi_v<float>;
  updateXform();
  velocity = Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  location = Vector3(x, y, z) + velocity * float(prewarm);
}

DebrisParticle::~DebrisParticle() = default;

void DebrisParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float pdt = float(rate * dt);
  velocity.y -= 256.0f * pdt;
  location = location + velocity * pdt;
  float s = baseScale;
  // Full size lasts until shrinkRate * timeInState reaches 1, and nothing is left at 1.5. With a
  // shrinkRate of 2 that is 0.5 s and 0.75 s.
  if (bShrink) s = baseScale * std::clamp(float(3.0 - 2.0 * shrinkRate * timeInState), 0.0f, 1.0f);
  animPhase += float(animRate * dt);
  // Subtracting the floor wraps both ways: 1.2 becomes 0.2, and a backwards -0.1 becomes 0.9.
  animPhase -= std::floor(animPhase);
  if (const size_t n = frames->skins.size(); n > 0) {
    // A tiny negative phase can round to exactly 1 after wrapping, which would index one past the
    // last frame without the min.
    const size_t index = std::min(size_t(float(n) * animPhase), n - 1);
    if (frames->skins[index]) pSkin = frames->skins[index];
  }
  position = location;
  scale = Vector3(s, s, 1.0f);
  updateXform();
  // The clamp yields an exact 0, so comparing with == is enough.
  if (!bVisible || s == 0.0f) bDeleted = true;
}
