/*
 * Maps a style number to one of two skin names and leaves the cutting of the frames to the base
 * class.
 */
#include "ui/widgets/GUIthemeMinimal.h"

#include "engine/core/ErrorManager.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr int32_t METRICS[7] = {10, 1, 0, 3, 3, 3, 3};
}  // namespace

GUIthemeMinimal::GUIthemeMinimal() : GUItheme(METRICS, widgets::fontTiny()) {}

GUIthemeMinimal::~GUIthemeMinimal() = default;

void GUIthemeMinimal::setStyle(StyledWidget* widget, int style) {
  if (style < 0 || style >= STYLE_COUNT) OXA_ERROR("Unhandled style");
  if (style == STYLE_NONE) return;
  // Styles 2 to 11 all get the generic skin, and the tabs keep the insets the widget already has.
  applyNamedSkin(widget, style == STYLE_INVISIBLE ? "gui-invisible" : "gui-minimal-generic");
}
