/*
 * Flips the caller's bool on a mouse press and reads it again at each render, so a change made
 * elsewhere shows too.
 */
#include "ui/widgets/CheckBox.h"

#include <utility>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/media/FontQuad.h"
#include "ui/widgets/WidgetResources.h"

CheckBox::CheckBox(float x, float y, float z, std::string caption_, std::string hint_, bool* value)
    : MenuItem(x, y, z, std::move(caption_), std::move(hint_)), pChecked(value) {
  setWidth(50);
}

CheckBox::~CheckBox() = default;

void CheckBox::tick(double t, double dt) {
  MenuItem::tick(t, dt);
  // The flip comes before mouseClick, so code run by the click already sees the new value.
  if (bHighlighted && !bDisabled && oxa->pOxaInput->anyMouseButtonPressed()) {
    *pChecked = !*pChecked;
    mouseClick();
  }
}

void CheckBox::render() {
  MenuItem::render();
  if (!bDontRender && *pChecked) drawMark(SELECTION_MARK, widgets::fontMedium());
}
