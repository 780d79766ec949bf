#pragma once
// The parts every menu screen shares: its title at the top and its back button at the lower
// left, where the standard screen layout puts them, and how it reacts to its buttons.
#include <string>

class Context;
class BackButton;
class MenuItem;
class SpriteDrawable;

namespace menus {

inline constexpr int W = 800, H = 600;  // the virtual screen

// "fontLarge", white, centred both ways on (0, H/2 - 50).
SpriteDrawable* addTitle(Context* screen, const std::string& text);
// A 160-unit BackButton with no hint at (x, 50 - H/2).
BackButton* addBackButton(Context* screen, float x, const std::string& caption);

// Reads and clears an item's click; a missing item is never clicked.
bool takeClick(MenuItem* item);
// Puts a screen in front of all others on the application's screen host.
void open(Context* screen);

}  // namespace menus
