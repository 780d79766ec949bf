#pragma once
// A text broken into lines (TextLine children, top to bottom) no wider than a width: at
// spaces, and always at the forced break "|". A colour switch stays in force from one line
// to the next. Made on the stack by whoever lays a text out, read, and thrown away.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"

class FontQuad;

class WrappedText : public OxaBase {
 public:
  // A negative lineDistance means the font's line height. A single word wider than maxWidth
  // keeps a line of its own.
  WrappedText(std::string text, FontQuad* font, int maxWidth, int lineDistance);
  ~WrappedText() override;

  int32_t width = 0;         // of the widest line
  int32_t height = 0;        // (lines - 1) x lineDistance + the font's line height; 0 without lines
  int32_t lineDistance = 0;  // from one line's top to the next
};
