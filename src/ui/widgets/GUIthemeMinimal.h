#pragma once
// The minimal look: every visible style is the one generic skin, in the tiny font.
#include "ui/widgets/GUItheme.h"

class GUIthemeMinimal : public GUItheme {
 public:
  // Uses the application's tiny font, which the loader has made by then.
  GUIthemeMinimal();
  ~GUIthemeMinimal() override;

  void setStyle(StyledWidget* widget, int style) override;
};
