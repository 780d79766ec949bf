/*
 * Turns the progress, `rate` times the time in the state, into an outer radius, a hole radius and
 * an alpha on each tick. The radii go into the ring quad the constructor built, the alpha into the
 * colour's top byte.
 */
#include "game/effects/ExplosionRing.h"

#include <algorithm>

#include "engine/media/Quad.h"
#include "game/app/GameState.h"
#include "game/effects/Ease.h"
#include "game/quads/RingQuad.h"

ExplosionRing::ExplosionRing(Skin* skin, float x, float y, float z, uint32_t colour, float radius,
                             double holeFraction, double rate)
    : radius(radius), holeFraction(holeFraction), rate(rate) {
  // The quad is allocated per ring because tick rewrites its radii; a shared one would resize
  // other rings too.
  bOwnsSkin = true;
  const bool bLowDetail = gameState && gameState->settings.detail == 0;
  auto* ring = new RingQuad(bLowDetail ? 32 : 64);
  // The cast is unchecked, so `skin` must really point to a Quad.
  ring->setSkin(*static_cast<Quad*>(skin), 6);
  pSkin = ring;
  position = Vector3(x, y, z);
  updateXform();
  color = colour;
}

ExplosionRing::~ExplosionRing() = default;

void ExplosionRing::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float p = float(rate * timeInState);
  if (p >= 1.0f) bDeleted = true;
  const float q = bReverse ? 1.0f - p : p;
  const float f = float(holeFraction);
  // With holeFraction 0.5 the hole is closed up to q = 0.5, half open at 0.75 and as wide as the
  // ring at 1. The divisor needs holeFraction below 1.
  const float hole = std::clamp((q - f) / (1.0f - f), 0.0f, 1.0f);
  float outer, inner;
  if (bEaseOut) {
    outer = Ease::out(0, radius, q);
    inner = Ease::out(0, radius, hole);
  } else {
    outer = radius * std::clamp(q, 0.0f, 1.0f);
    inner = radius * hole;
  }
  static_cast<RingQuad*>(pSkin)->setRadii(outer, inner);
  const float c = std::clamp(q, 0.0f, 1.0f);
  // Halfway through, 1 - 0.25 leaves alpha 191. The clamp of c keeps this from going negative when
  // the last tick overshoots 1.
  const uint32_t alpha = uint32_t(255.0f * (1.0f - c * c));
  color = (color & 0x00FFFFFFu) | alpha << 24;
}
