#pragma once
// The screen on which the player picks the display language by clicking a flag, shown when
// the game runs in multi-language mode and no language has been chosen yet.
#include <string>

class MenuScreen;

// Language l is offered when the mask is empty, or when its character l is '1'.
bool isLanguageOffered(const std::string& languageMask, int language);

// Fills the screen: no Escape, no frame rate, a dark blue clear, one flag per offered language
// on a 100-unit grid (every language when the mask offers none), and the pointer moved to the
// lower right, away from the flags.
void openLanguageSelection(MenuScreen* screen);
