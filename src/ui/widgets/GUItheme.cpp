/*
 * Stores a theme's metrics and font, and turns a named skin into three newly made frame skins on a
 * widget.
 */
#include "ui/widgets/GUItheme.h"

#include <algorithm>

#include "game/quads/ArcSkin.h"
#include "ui/widgets/StyledWidget.h"
#include "ui/widgets/WidgetResources.h"

GUItheme::GUItheme(const int32_t (&m)[7], FontQuad* font) : themeFont(font) { std::copy(m, m + 7, metrics); }

GUItheme::~GUItheme() = default;

void GUItheme::applyNamedSkin(StyledWidget* widget, const char* skinName) {
  applyStyleSkin(widget, widgets::findTexture(skinName));
}

void applyStyleSkin(StyledWidget* widget, Texture* skin) {
  // The slots are overwritten below, so what they held is cleared first.
  widget->clearFrameSkins();
  const int frames[3] = {1, 2, 0};
  for (int slot = 0; slot < 3; ++slot) {
    ArcSkin* cut = new ArcSkin(widgets::frameOf(skin, frames[slot]));
    // The insets are read at this moment, so a theme that changes them must do so before this
    // call.
    cut->setBorders(widget->insetLeft, widget->insetTop, widget->insetBottom, widget->insetRight);
    widget->frameSkins[slot] = cut;
  }
}
