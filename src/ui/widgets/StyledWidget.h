#pragma once
// What a GUI theme styles: four insets that the frame skins keep unstretched and three slots of
// frame skins cut from a style's skin, owned here. No widget draws from it yet; it holds what a
// theme hands over.
#include <cstdint>

class ArcSkin;

class StyledWidget {
 public:
  StyledWidget() = default;
  // The frame skins go with the widget.
  virtual ~StyledWidget();
  StyledWidget(const StyledWidget&) = delete;
  StyledWidget& operator=(const StyledWidget&) = delete;

  // In the order the frame skins take their borders: left, top, bottom, right.
  void setInsets(int32_t left, int32_t top, int32_t bottom, int32_t right);
  // Destroys the skins present and empties the slots.
  void clearFrameSkins();

  int32_t insetLeft = 0;
  int32_t insetTop = 0;
  int32_t insetBottom = 0;
  int32_t insetRight = 0;
  ArcSkin* frameSkins[3] = {nullptr, nullptr, nullptr};
};
