#pragma once
// The standard look: one skin per style, in the small font.
#include "ui/widgets/GUItheme.h"

class GUIthemeStandard : public GUItheme {
 public:
  // Uses the application's small font, which the loader has made by then.
  GUIthemeStandard();
  ~GUIthemeStandard() override;

  // The thick frame also widens the theme's third metric to 2 for every later use; the tabs
  // first set the widget's insets to their own.
  void setStyle(StyledWidget* widget, int style) override;
};
