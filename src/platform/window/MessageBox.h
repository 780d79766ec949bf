#pragma once
// The system message box. The text goes to standard error too, and only there without a
// display, so a headless run never blocks on a box nobody can close.
#include <string>

namespace platform {

void showErrorBox(const std::string& caption, const std::string& text);
// True when a desktop display is reachable (X11 or Wayland) and SDL is not told to stay headless.
bool hasDisplay();

}  // namespace platform
