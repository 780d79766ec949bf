/*
 * Runs a line of text through its time: tick uses up the delay first, then advances elapsed and
 * writes the fade into the colour's top byte, and render draws with the alpha tick left there.
 * When both fades are 0, tick leaves the constructor's alpha alone.
 */
#include "engine/media/SpriteDrawable.h"

#include <algorithm>
#include <utility>

#include "engine/media/FontQuad.h"

namespace {
// 255 x fraction with the fraction as a 32-bit float, truncated.
uint32_t alphaOf(double part, double whole) { return uint32_t(255.0f * float(part / whole)); }

void setAlpha(uint32_t& colour, uint32_t alpha) { colour = (colour & 0x00FFFFFFu) | alpha << 24; }
}  // namespace

SpriteDrawable::SpriteDrawable(float x, float y, float z, std::string text_, FontQuad* font_, uint32_t colour)
    : font(font_), text(std::move(text_)) {
  position = Vector3(x, y, z);
  color = colour;
  updateXform();
}

SpriteDrawable::~SpriteDrawable() = default;

void SpriteDrawable::tick(double, double dt) {
  if (delay > 0) {
    delay -= dt;
    if (delay > 0) return;
  }
  if (duration <= elapsed) {
    if (bRemoveWhenDone) bDeleted = true;
    return;
  }
  elapsed = std::min(elapsed + dt, duration);
  if (!(fadeIn > 0) && !(fadeOut > 0)) return;
  // The fade in is tested first, so it wins where the fades overlap. With fadeIn 2 and elapsed 0.5
  // the alpha is 63, from 63.75 truncated.
  if (elapsed < fadeIn)
    setAlpha(color, alphaOf(elapsed, fadeIn));
  else if (elapsed > duration - fadeOut)
    setAlpha(color, alphaOf(duration - elapsed, fadeOut));
  else
    setAlpha(color, 255);
}

void SpriteDrawable::render() {
  if (delay > 0 || elapsed >= duration || bDontRender) return;
  if (bShadow) {
    const uint32_t shadowAlpha = uint32_t(float(color >> 24) * (64.0f / 255.0f));
    font->printShadowed(this, uint32_t(layoutFlags), text, 0, -4, 0, shadowAlpha << 24);
  } else {
    font->drawText(this, uint32_t(layoutFlags), text);
  }
}
