/*
 * Runs a letter through entry, rest and exit from its own clock, computing offset, stretch and
 * alpha afresh on each tick.
 */
#include "game/effects/GlyphSprite.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/media/Skin.h"

GlyphSprite::GlyphSprite(Skin* glyph, float x, float y, float z, double startTime, double duration)
    : anchor(x, y, z), startTime(startTime), duration(duration) {
  setSkin(glyph);
  bSkipVisibility = true;
}

GlyphSprite::~GlyphSprite() = default;

void GlyphSprite::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  const float T = float(timeInState);
  // With startTime 1 and duration 3 the glyph enters from 1 to 1.25 s and leaves from 3.75 to 4 s.
  const float start = float(startTime), end = float(startTime + duration);
  if (T > end) {
    bDeleted = true;
    return;
  }
  // This comes after the expiry test, so a glyph without a skin still deletes itself on time; the
  // exit below reads the skin's width.
  if (!pSkin) return;
  float sx, dx, alpha;
  if (T < start + 0.25f) {
    const float k = inverseLerpClamped(start, start + 0.25f, T);
    sx = easeOut(8.0f, 1.0f, k);
    dx = easeOut(64.0f, 0.0f, k);
    alpha = std::trunc(easeOut(0.0f, 255.0f, k));
  } else {
    // The clamp holds k at 0 until the last quarter second, so this branch also yields the resting
    // pose: stretch 1, offset 0, alpha 255.
    const float k = inverseLerpClamped(end - 0.25f, end, T);
    const float q = k * k;
    sx = 1.0f + 7.0f * q;
    dx = -64.0f * q - (sx - 1.0f) * pSkin->width;
    alpha = std::trunc(255.0f * (1.0f - q));
  }
  color = (color & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
  scale = Vector3(sx, 1.0f, 1.0f);
  setPosition(anchor.x + dx, anchor.y, anchor.z);
}
