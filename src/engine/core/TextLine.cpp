#include "engine/core/TextLine.h"

#include "engine/core/LogWarning.h"
#include "engine/media/FontQuad.h"
#include "engine/media/TextRun.h"

namespace {
constexpr char COLOUR_SWITCH = '\x1E';
constexpr size_t CODE_LENGTH = 8;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The eight code characters at text[at]: "{" and one to seven hexadecimal digits, whatever
// follows them. False when the code is malformed or cut short by the end of the text.
bool readColourCode(const std::string& text, size_t at, uint32_t* value) {
  if (text.size() - at < CODE_LENGTH || text[at] != '{') return false;
  uint32_t v = 0;
  size_t i = at + 1;
  for (; i < at + CODE_LENGTH; ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) break;
    v = v << 4 | uint32_t(d);
  }
  if (i == at + 1) return false;
  *value = v;
  return true;
}
}  // namespace

TextLine::TextLine(std::string text, FontQuad* font, uint32_t color) {
  uint32_t current = color;
  std::string run;  // the text gathered in the current colour
  auto flush = [&] {
    if (run.empty()) return;
    BasicLink::append(new TextRun(run, font, current), this);
    run.clear();
  };
  bool bMalformed = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t mark = text.find(COLOUR_SWITCH, pos);
    run.append(text, pos, mark == std::string::npos ? std::string::npos : mark - pos);
    if (mark == std::string::npos) break;
    uint32_t code = 0;
    if (!readColourCode(text, mark + 1, &code)) {
      // Only the switch byte goes; scanning resumes right after it, so its would-be code
      // stays in the run and a well-formed switch among those bytes still counts.
      bMalformed = true;
      pos = mark + 1;
      continue;
    }
    flush();
    current = code == TEXT_DEFAULT_COLOUR ? TEXT_DEFAULT_COLOUR : code | 0xFF000000u;
    pos = mark + 1 + CODE_LENGTH;
  }
  flush();
  if (bMalformed) logWarning("TextLine::TextLine", "A malformed colour switch is shown as plain text.");
  for (BasicLink* l = firstChild; l; l = l->next) width += static_cast<TextRun*>(l)->width;
  endColor = current;
}

TextLine::~TextLine() = default;
