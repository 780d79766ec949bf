/*
 * Draws the selector's value as bars and applies the settings after a press. OptionSelector's tick
 * calls mouseClick once the value is stepped and clamped, so applySettings runs with the new value
 * stored.
 */
#include "ui/widgets/Slider.h"

#include <utility>

#include "game/app/GameState.h"
#include "ui/widgets/WidgetResources.h"

Slider::Slider(float x, float y, float z, std::string caption_, std::string hint_, int* value, int min, int max)
    : OptionSelector(x, y, z, std::move(caption_), std::move(hint_), value, min, max, 1) {}

Slider::~Slider() = default;

void Slider::renderValue(float, float, float) {
  for (int i = 0; i < *pValue; ++i) {
    Vector3 at;
    // A value of 3 puts bars at -84, -77 and -70.
    const Vector3 local(FIRST_BAR + BAR_SPACING * float(i), 0, 0);
    local2world(&at, &local);
    drawCentredText(at.x, at.y, at.z, "|", widgets::fontMedium());
  }
}

void Slider::mouseClick() {
  OptionSelector::mouseClick();
  gameState->applySettings();
}
