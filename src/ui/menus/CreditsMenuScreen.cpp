/*
 * Builds the menu's credits screen in one call: a MenuScreen holding a small version label and,
 * above it, a CreditsScreen that does the scrolling.
 */
#include "ui/menus/CreditsMenuScreen.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/startup/CreditsScreen.h"

CreditsMenuScreen* CreditsMenuScreen::create(Context* backdrop) {
  CreditsMenuScreen* screen = new CreditsMenuScreen();
  // The screen lasts DURATION, so that must change along with the length of the list.
  screen->duration = DURATION;
  screen->bDeleteWhenDone = true;
  screen->bSkippable = true;
  screen->background = backdrop;

  constexpr int W = CreditsScreen::W, H = CreditsScreen::H;
  FontQuad* font = oxa->pResourceManager->get<FontQuad>("fontSmall");
  // From the centre origin this is 4 units in from the right edge and 2 above the bottom; the
  // colour's alpha of 0x80 makes the text half transparent.
  SpriteDrawable* version = new SpriteDrawable(float(W / 2 - 4), float(2 - H / 2), 0.0f,
                                               formatString("%s v%s", PRODUCT_CODE, VERSION_TEXT), font, 0x80FFFFFF);
  version->bShadow = false;
  version->layoutFlags = TEXT_RIGHT | TEXT_BOTTOM;  // the lower right corner
  BasicLink::append(version, screen);

  screen->credits = new CreditsScreen();
  screen->credits->buildCredits();
  // Appended after the label, so the credits are drawn over it.
  BasicLink::append(screen->credits, screen);
  return screen;
}
