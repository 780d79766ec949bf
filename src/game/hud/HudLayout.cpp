/*
 * Computes pixel positions, heat fills and text fitting from the display's halves and the side,
 * without touching any drawing state.
 */
#include "game/hud/HudLayout.h"

namespace {
// The allowance span over which each layer fills.
constexpr float HEAT_SPANS[HudLayout::HEAT_LAYERS] = {0.96f, 0.87f, 0.78f, 0.69f, 0.60f};
}  // namespace

HudLayout::HudLayout(int width, int height, int side_) : side(side_ < 0 ? -1 : 1), halfW(width / 2), halfH(height / 2) {}

HudPoint HudLayout::bottomNumber(int index) const {
  const HudPoint panel = bottomPanel();
  // With halfW 640 the numbers start at -614 on the left and at 502 on the right.
  const float first = side < 0 ? panel.x + 92.0f : panel.x - 204.0f;
  return {first + 40.0f * float(index), float(-halfH + 14)};
}

HudPoint HudLayout::bonusLine(int index, float scroll) const {
  return {float(side * halfW), float(halfH + int(scroll) - 50 - BONUS_LINE_STEP * index)};
}

float HudLayout::heatFill(float allowance, int layer) {
  if (layer < 0 || layer >= HEAT_LAYERS) return 0.0f;
  const float a = 1.0f - allowance;
  // Layer n starts once 0.1 * n of the allowance is used. At allowance 0.5, layer 0 is at 0.5 /
  // 0.96 = 0.52 and layer 2 at 0.3 / 0.78 = 0.38; layer 4 fills up just at 0.
  const float f = (a - 0.1f * float(layer)) / HEAT_SPANS[layer];
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

std::string HudLayout::fitName(const std::string& name, int widthInPixels) {
  if (widthInPixels <= NAME_WIDTH_LIMIT) return name;
  return name.substr(0, name.size() / 2) + "...";
}

const char* HudLayout::fittingFont(std::span<const char* const> fonts, int room,
                                   const std::function<int(const char*)>& widthIn) {
  // The last font is returned unmeasured; the list must hold at least one.
  for (const char* font : fonts.first(fonts.size() - 1))
    if (widthIn(font) <= room) return font;
  return fonts.back();
}
