#pragma once
// A text with colour markup laid out as a block of sprites, one per run, line under line,
// built from a sprite that serves as the template: its text, font, position, colour,
// alignment flags, shadow and timing. The block lives in the object tree; with
// bRemoveWhenEmpty it goes once its sprites have removed themselves.
#include "engine/core/OxaBase.h"

class SpriteDrawable;

class TextBlock : public OxaBase {
 public:
  // The template stays its caller's. A negative lineDistance means the font's line height.
  TextBlock(SpriteDrawable* templateDrawable, int lineDistance);
  ~TextBlock() override;

  // The sprites age, fade and remove themselves; then an empty block marks itself deleted
  // when it is to go with them.
  void tick(double t, double dt) override;

  bool bRemoveWhenEmpty = false;
};
