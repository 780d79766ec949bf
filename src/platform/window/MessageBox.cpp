/*
 * Writes an error to standard error first and then, if the environment names a display, shows it
 * in an SDL message box. wrapColumns cuts the text at its own newlines and passes each piece to
 * wrapLine, which fills lines word by word, so existing line breaks survive.
 */
#include "platform/window/MessageBox.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

// Reads only environment variables and tries no connection; a display variable that is set but
// empty counts as unset.
bool hasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

namespace {
std::string wrapLine(const std::string& text, size_t columns) {
  std::string out, line;
  auto flush = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    while (word.size() > columns) {
      if (!line.empty()) flush();
      const size_t slash = word.rfind('/', columns - 1);
      // With 10 columns "/usr/share/games" becomes "/usr/", "share/" and "games". A slash at
      // position 0 is ignored, as cutting there would leave a lone "/" on a line.
      const size_t cut = slash == std::string::npos || slash == 0 ? columns : slash + 1;
      line = word.substr(0, cut);
      word.erase(0, cut);
      flush();
    }
    if (!line.empty() && line.size() + 1 + word.size() > columns) flush();
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) flush();
  return out;
}
}  // namespace

std::string wrapColumns(const std::string& text, size_t columns) {
  // Zero columns would let wrapLine cut nothing off a word and loop forever.
  if (columns == 0) return text;
  std::string out;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (at > 0) out += '\n';
    out += wrapLine(text.substr(at, end - at), columns);
    at = end + 1;
  }
  return out;
}

void showErrorBox(const std::string& caption, const std::string& text) {
  // The text says what it is ("Error: ...", "WARNING: ..."); the caption is only the box's title.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  if (!hasDisplay()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), wrapColumns(text, BOX_COLUMNS).c_str(), nullptr);
}

}  // namespace platform
