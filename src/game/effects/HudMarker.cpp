/*
 * Slides a panel towards `base` and draws two strings relative to its current position, so the
 * texts travel with it. One sign, `side`, decides the direction of the slide, the mirroring and
 * the text alignment.
 */
#include "game/effects/HudMarker.h"

#include <utility>

#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "game/app/GameState.h"
#include "game/effects/Ease.h"
#include "game/core/GameResources.h"

HudMarker::HudMarker(std::string aLabel, std::string aValue, uint32_t colour, int aSide)
    : side(aSide), label(std::move(aLabel)), value(std::move(aValue)) {
  setSkin(findSkin("hud:3"));
  color = colour;
}

HudMarker::~HudMarker() = default;

void HudMarker::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float w = pSkin->width;
  // Doubling the time brings the easing to its end at 0.5 s.
  const float offset = Ease::out(-w, 0, float(2 * timeInState));
  // For side -1 the panel starts one width to the left of base, for +1 one width to the right.
  position = base + Vector3(offset * float(-side), 0, 0);
  updateXform();
  // A negative x scale mirrors the picture for side +1; the transform must be updated again to
  // take it in.
  scale = Vector3(float(-side), 1, 1);
  updateXform();
}

void HudMarker::render() {
  Renderable::render();
  FontQuad* font = gameState ? gameState->pFontSmall : nullptr;
  if (!font) return;
  const float w = pSkin->width;
  const float x = position.x, y = position.y, z = position.z;
  if (side < 0) {
    font->print(x + 2, y, z, 0x80FFFFFF, TEXT_CENTERY, label);
    // The value ends 20 units short of the panel's far edge: on a panel 200 wide, at x + 180.
    font->print(x + w - 20, y, z, 0x80FFFFFF, TEXT_CENTERY | TEXT_RIGHT, value);
  } else {
    font->print(x - 2, y, z, 0x80FFFFFF, TEXT_CENTERY | TEXT_RIGHT, label);
    font->print(x - (w - 20), y, z, 0x80FFFFFF, TEXT_CENTERY, value);
  }
}
