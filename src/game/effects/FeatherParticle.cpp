/*
 * Rolls a feather's random traits once in the constructor, then derives its place and size on each
 * tick from its age alone. The spin phase is the exception: it is accumulated from dt, because its
 * speed falls with age. The result is written to the base class's position, scale and skin.
 */
#include "game/effects/FeatherParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/media/Texture.h"
#include "game/effects/Ease.h"
#include "game/core/GameResources.h"

FeatherParticle::FeatherParticle(float x, float y, float z, float angle, float distance, int variant)
    : origin(x, y, z), target(origin + Vector3(std::cos(angle), std::sin(angle), 0.0f) * distance) {
  // These members are set in a fixed sequence of draws, so reordering the lines changes which
  // random number lands in which trait.
  lifetime = 1.0 + 2.0 * gameRandomFraction();
  swayRate = 2.0 + 2.0 * gameRandomFraction();
  swayPhase = 2.0 * std::numbers::pi * gameRandomFraction();
  scale = 1.0f + 0.4f * gameRandomFraction();
  frames = findFrames("feather");
  const float sign = (gameRandom() & 1) ? 1.0f : -1.0f;
  spinRate = sign * (0.5f + 2.5f * gameRandomFraction());
  spinPhase = gameRandomFraction();
  bSkipVisibility = true;
  // The variant adjusts the traits after the draws, so each variant consumes the same count of
  // random numbers.
  if (variant == 0) {
    scale *= 2.0f;
    lifetime *= 2.0;
  } else if (variant == 2) {
    scale *= 0.5f;
    color = 0xFFFFDB6A;
  }
}

FeatherParticle::~FeatherParticle() = default;

void FeatherParticle::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  const float age = float(timeInState);
  const float life = float(lifetime);
  if (age > life) {
    bDeleted = true;
    return;
  }
  // The drift eases out over the first second, however long the feather lives.
  const Vector3 drift(Ease::out(origin.x, target.x, age), Ease::out(origin.y, target.y, age),
                      Ease::out(origin.z, target.z, age));
  const float fall = -64.0f * age;
  // The age / life factor lets the swing grow from nothing to 16 units either way at the end of
  // life.
  const float sway = 16.0f * float(std::cos(age * swayRate + swayPhase)) * std::clamp(age / life, 0.0f, 1.0f);
  // A feather living 2 s keeps its full size until 1.7 s and reaches zero at 2 s.
  const float s = scale * mapRange(1.0f, 0.0f, 0.85f * life, life, age);
  spinPhase += float(spinRate * (1.0f - age / life) * dt);
  while (spinPhase < 0.0f) spinPhase += 1.0f;
  while (spinPhase >= 1.0f) spinPhase -= 1.0f;
  const size_t n = frames->skins.size();
  // With 8 frames, phase 0.5 shows frame 4. The cap guards against the float product rounding up
  // to n.
  const size_t index = std::min(size_t(float(n) * spinPhase), n - 1);
  if (frames->skins[index]) pSkin = frames->skins[index];
  position = drift + Vector3(sway, fall, 0.0f);
  // This class's own `scale` hides the base member, so the drawn scale has to be named in full.
  Renderable::scale = Vector3(s, s, 1.0f);
  updateXform();
}
