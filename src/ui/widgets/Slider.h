#pragma once
// An option selector drawn as a row of bars, one per unit of the value; the volume settings.
// Each change is put into effect at once, so the player hears the new volume while setting it.
#include <string>

#include "ui/widgets/OptionSelector.h"

class Slider : public OptionSelector {
 public:
  // Steps of one.
  Slider(float x, float y, float z, std::string caption, std::string hint, int* value, int min, int max);
  ~Slider() override;

  // Bars 7 units apart from 84 units left of the centre; none for 0.
  void renderValue(float x, float y, float z) override;
  // The click (still at the old volume), then the application's settings are applied.
  void mouseClick() override;

  static constexpr float FIRST_BAR = -84.0f;
  static constexpr float BAR_SPACING = 7.0f;
};
