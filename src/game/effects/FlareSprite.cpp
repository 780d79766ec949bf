/*
 * Shrinks a sprite in a straight line while a fresh random factor on each tick makes it flicker.
 * Progress is summed from dt in a member of its own rather than read from the time in the state.
 */
#include "game/effects/FlareSprite.h"

#include <algorithm>

#include "engine/core/GameRandom.h"
#include "engine/media/Skin.h"
#include "game/core/GameResources.h"

FlareSprite::FlareSprite(Skin* skin, float x, float y, float z, uint32_t colour, float scale, double aRate)
    : startScale(scale), rate(aRate) {
  setSkin(skin);
  position = Vector3(x, y, z);
  updateXform();
  color = colour;
}

FlareSprite::~FlareSprite() = default;

FlareSprite* FlareSprite::createBySize(float x, float y, float z, uint32_t colour, float scale, double rate) {
  // Scale 3 becomes the big picture at 1.5, while exactly 2 still uses the small one at 2.
  const bool bBig = scale > 2.0f;
  Skin* skin = findSkin(bBig ? "flareBig:0" : "flareSmall:0");
  return new FlareSprite(skin, x, y, z, colour, bBig ? scale * 0.5f : scale, rate);
}

void FlareSprite::tick(double, double dt) {
  progress += float(rate * dt);
  const float c = std::clamp(progress, 0.0f, 1.0f);
  // At half progress the scale lies between 0.375 and 0.625 of startScale.
  setScaleXY((0.75f + 0.5f * gameRandomFraction()) * startScale * (1.0f - c));
  if (progress > 1.0f) bDeleted = true;
}
