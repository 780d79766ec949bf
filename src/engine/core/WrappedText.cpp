#include "engine/core/WrappedText.h"

#include <algorithm>

#include "engine/core/TextLine.h"
#include "engine/media/FontQuad.h"

namespace {
struct Break {
  size_t at = std::string::npos;
  bool bForced = false;
};

// The next space or "|" from `from` on. Colour switches are passed over whole, so that a
// line never ends inside one even when its code (from a peer) holds a space or a "|".
Break findBreak(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == char(TEXT_COLOUR_MARKER))
      i += TEXT_COLOUR_MARKER_LENGTH - 1;
    else if (c == ' ' || c == '|')
      return Break{i, c == '|'};
  }
  return Break{};
}
}  // namespace

WrappedText::WrappedText(std::string text, FontQuad* font, int maxWidth, int lineDistance_)
    : lineDistance(lineDistance_ < 0 ? font->lineHeight : lineDistance_) {
  if (text.empty()) return;
  // The closing space makes the last word end like every other.
  text += ' ';
  uint32_t carried = TEXT_DEFAULT_COLOUR;
  int lines = 0;
  while (!text.empty()) {
    size_t end = 0;
    size_t lastAccepted = std::string::npos;
    for (;;) {
      const Break b = findBreak(text, lastAccepted == std::string::npos ? 0 : lastAccepted + 1);
      if (b.at == std::string::npos) {
        end = text.size() - 1;
        break;
      }
      if (font->getMarkedTextWidth(text.substr(0, b.at)).width > maxWidth) {
        end = lastAccepted != std::string::npos && lastAccepted > 0 ? lastAccepted : b.at;
        break;
      }
      if (b.bForced) {
        end = b.at;
        break;
      }
      lastAccepted = b.at;
    }
    TextLine* line = new TextLine(text.substr(0, end), font, carried);
    BasicLink::append(line, this);
    ++lines;
    carried = line->endColor;
    width = std::max(width, line->width);
    text.erase(0, end + 1);
  }
  height = (lines - 1) * lineDistance + font->lineHeight;
}

WrappedText::~WrappedText() = default;
