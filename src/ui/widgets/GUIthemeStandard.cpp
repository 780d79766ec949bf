/*
 * Looks up a style's skin name in a table and has the base class cut the widget's frames from it,
 * adjusting a metric or the insets first for a few styles.
 */
#include "ui/widgets/GUIthemeStandard.h"

#include "engine/core/ErrorManager.h"
#include "ui/widgets/StyledWidget.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr int32_t METRICS[7] = {20, 3, 1, 5, 5, 5, 5};
// Indexed by style number, so the order must follow the STYLE_ constants. Entry 0 is never looked
// up, because setStyle returns before that.
constexpr const char* SKINS[STYLE_COUNT] = {
    nullptr,
    "gui-invisible",
    "gui-standard-generic",
    "gui-standard-thickframe",
    "gui-standard-thinframe",
    "gui-standard-groove",
    "gui-standard-panel-bevelinner",
    "gui-standard-editbox",
    "gui-standard-button",
    "gui-standard-button-nogroove",
    "gui-standard-tab",
    "gui-standard-tab-selected",
};
}  // namespace

GUIthemeStandard::GUIthemeStandard() : GUItheme(METRICS, widgets::fontSmall()) {}

GUIthemeStandard::~GUIthemeStandard() = default;

void GUIthemeStandard::setStyle(StyledWidget* widget, int style) {
  if (style < 0 || style >= STYLE_COUNT) OXA_ERROR("Unhandled style");
  if (style == STYLE_NONE) return;
  if (style == STYLE_THICKFRAME) metrics[2] = 2;
  // Must come before applyNamedSkin, which cuts the frames at the insets the widget has by then.
  if (style == STYLE_TAB || style == STYLE_TAB_SELECTED) widget->setInsets(10, 5, 5, 10);
  applyNamedSkin(widget, SKINS[style]);
}
