#pragma once
// The builders of the options pages: each fills the screen it is given with the page's title,
// its items bound to the application's settings, and the back button, and returns it. The
// pages have no behaviour of their own; the items write the settings as the player changes them.
#include "text/TextId.h"

class MenuScreen;
class SettingsScreen;

// Tutorial, wingman and satellite auto-fire; they take effect when the next game starts.
MenuScreen* openGameplayOptions(MenuScreen* screen);
// Detail level, and the advanced display options in a frame of their own.
SettingsScreen* openGraphicsOptions(SettingsScreen* screen);
// Sound quality, the two volumes (heard at once) and in-game music.
SettingsScreen* openSoundOptions(SettingsScreen* screen);

// What the options menu and every page under it share: deleted by the screen host when it
// closes, the menu backdrop behind it, its title first among its children.
void beginOptionsPage(MenuScreen* screen, TextId title);
// The BACK button at the lower left, the page's last child.
void endOptionsPage(MenuScreen* screen);
