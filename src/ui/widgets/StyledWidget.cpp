/*
 * Stores a widget's insets and destroys the frame skins it owns when cleared or destructed.
 */
#include "ui/widgets/StyledWidget.h"

#include "game/quads/ArcSkin.h"

StyledWidget::~StyledWidget() { clearFrameSkins(); }

void StyledWidget::setInsets(int32_t left, int32_t top, int32_t bottom, int32_t right) {
  insetLeft = left;
  insetTop = top;
  insetBottom = bottom;
  insetRight = right;
}

void StyledWidget::clearFrameSkins() {
  for (ArcSkin*& skin : frameSkins) {
    if (skin) skin->destroy();
    // Emptied so that a later clear, such as the destructor's, does not destroy the skin twice.
    skin = nullptr;
  }
}
