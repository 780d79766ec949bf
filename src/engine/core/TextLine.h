#pragma once
// One line of display text cut at its colour switches into runs (TextRun children, left to
// right), each measured in the font. A colour switch is the byte 0x1E and eight code
// characters, "{" and hexadecimal digits (a closing "}" is expected but not checked): "{ffff00}"
// turns to opaque yellow, "{000001}" back to the colour of whatever draws the text.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"

class FontQuad;

// The colour value that means "the drawable's own colour".
inline constexpr uint32_t TEXT_DEFAULT_COLOUR = 1;

class TextLine : public OxaBase {
 public:
  // color: the colour in force at the start of the line. Texts reach us from peers too (chat,
  // player names), so a malformed switch is not fatal: its 0x1E is dropped and the bytes after
  // it are shown as ordinary text.
  TextLine(std::string text, FontQuad* font, uint32_t color);
  ~TextLine() override;

  int32_t width = 0;      // the sum of the runs' widths
  uint32_t endColor = 0;  // the colour in force at the end, for the next line
};
