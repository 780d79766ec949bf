/*
 * Builds a black, skippable screen of 3.5 seconds with two fading pictures 150 units either side
 * of the middle, and returns it without showing it, so the caller must hand it to whatever runs
 * screens.
 */
#include "ui/startup/CompanyLogo.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "ui/widgets/FadingSprite.h"
#include "ui/widgets/MenuScreen.h"

namespace {
void addLogo(MenuScreen* screen, const char* skin, float x) {
  FadingSprite* logo = new FadingSprite();
  logo->setSkin(oxa->pResourceManager->get<Skin>(skin));
  logo->setPosition(x, 0.0f, 0.0f);
  // Both logos share these times, so they appear and vanish together.
  logo->duration = 2.5;
  logo->fadeIn = 0.25;
  logo->fadeOut = 0.5;
  BasicLink::append(logo, screen);
}
}  // namespace

MenuScreen* showCompanyLogo() {
  MenuScreen* screen = new MenuScreen();
  // The screen outlasts its logos by a second of plain black.
  screen->duration = 3.5;
  screen->bDeleteWhenDone = true;
  screen->bSkippable = true;
  screen->bShowPointer = false;
  screen->clearColor = 0xFF000000;
  addLogo(screen, "corvantis:0", -150.0f);
  addLogo(screen, "channelLogo:0", 150.0f);
  return screen;
}
