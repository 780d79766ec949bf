#pragma once
// One piece of a line of text in one colour, measured once when it is made so that layout
// never measures again.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/OxaBase.h"

class FontQuad;

class TextRun : public OxaBase {
 public:
  // The font only measures the text; it is not kept.
  TextRun(std::string text, FontQuad* font, uint32_t colour);
  ~TextRun() override;

  std::string text;
  int32_t width = 0;
  uint32_t colour = 0;  // ARGB, or 1 for the colour of whatever draws the run
};
