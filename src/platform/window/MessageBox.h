#pragma once
// The system message box. The text goes to standard error too, and only there without a
// display, so a headless run never blocks on a box nobody can close.
#include <cstddef>
#include <string>

namespace platform {

// Standard error gets the text as it is; the box gets it in lines of BOX_COLUMNS, so that a
// long path does not make it wider than the screen.
void showErrorBox(const std::string& caption, const std::string& text);
inline constexpr size_t BOX_COLUMNS = 64;
// Each line of the text broken into lines of at most `columns` characters: at spaces, and a
// word longer than a line (a path) after a '/' or, without one, where the line is full.
std::string wrapColumns(const std::string& text, size_t columns);
// True when a desktop display is reachable (X11 or Wayland) and SDL is not told to stay headless.
bool hasDisplay();

}  // namespace platform
