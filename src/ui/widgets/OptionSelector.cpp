/*
 * Steps an integer owned elsewhere and draws it between two arrows. The tick runs the base first,
 * because the press test needs the bHighlighted worked out there. A press steps the value, clamps
 * it and only then calls mouseClick, so an override finds the final value in place. Drawing leaves
 * the frame and value to the base and lays the arrows on top.
 */
#include "ui/widgets/OptionSelector.h"

#include <algorithm>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr char LEFT_ARROW = 0x07;
constexpr char RIGHT_ARROW = 0x08;
// Where the arrow glyphs stand, inward from the frame's ends.
constexpr float ARROW_INSET = 15.0f;
// On an unscaled 256-unit frame the zone centres lie at local x = -104 and 104.
constexpr float ZONE_INSET = 24.0f;
}  // namespace

OptionSelector::OptionSelector(float x, float y, float z, std::string caption_, std::string hint_, int* value,
                               int min, int max, int step_)
    : MenuItem(x, y, z, std::move(caption_), std::move(hint_)), pValue(value), minValue(min), maxValue(max),
      step(step_) {}

OptionSelector::~OptionSelector() = default;

float OptionSelector::frameWidth() const { return pSkin->width; }

bool OptionSelector::pointerNear(float localX) {
  const Context* context = oxa->pCurrentContext;
  if (!context) return false;
  Vector3 centre;
  const Vector3 local(localX, 0, 0);
  local2world(&centre, &local);
  // Measured in screen units after the conversion, so the zone's radius does not grow or shrink
  // with the item's scale.
  const Vector3 d = context->pointerPosition - centre;
  return d.x * d.x + d.y * d.y + d.z * d.z <= ARROW_RADIUS * ARROW_RADIUS;
}

void OptionSelector::tick(double t, double dt) {
  MenuItem::tick(t, dt);
  if (bDisabled || !bHighlighted || !oxa->pOxaInput->anyMouseButtonPressed()) return;
  const float w = frameWidth();
  // Both zones are tested: on a frame too narrow to keep them apart one press cancels out.
  if (pointerNear(ZONE_INSET - w / 2)) *pValue -= step;
  // With a maximum of 10, a value of 9 and a step of 2 give 11, which the clamp brings back to 10.
  if (pointerNear(w / 2 - ZONE_INSET)) *pValue += step;
  *pValue = std::min(std::max(*pValue, minValue), maxValue);
  mouseClick();
}

void OptionSelector::render() {
  MenuItem::render();
  if (bDisabled || highlight <= 0 || bDontRender) return;
  const uint32_t alpha = uint32_t(lerpClamped(0.0f, 255.0f, float(highlight)));
  // The ramp replaces the alpha byte of highlightColor, so an alpha set in that colour has no
  // effect on the arrows.
  const uint32_t colour = (highlightColor & 0x00FFFFFFu) | alpha << 24;
  const float reach = frameWidth() / 2 - ARROW_INSET;
  FontQuad* font = widgets::fontMedium();
  if (*pValue > minValue)
    font->print(position.x - reach, position.y, position.z, colour, TEXT_CENTERY, std::string(1, LEFT_ARROW));
  if (*pValue < maxValue)
    font->print(position.x + reach, position.y, position.z, colour, TEXT_RIGHT | TEXT_CENTERY,
                std::string(1, RIGHT_ARROW));
}

void OptionSelector::renderValue(float x, float y, float z) {
  drawCentredText(x, y, z, formatString("%d", *pValue), widgets::fontMedium());
}
