/*
 * Fills screens handed in by the caller: beginOptionsPage first, then the items, then
 * endOptionsPage. Each item gets a pointer into gameState->settings, so the pages keep no copy and
 * need no code to save. The type of the screen decides what closing does: a SettingsScreen applies
 * the settings, the plain MenuScreen of the gameplay page does not. The same begin and end calls
 * also frame the options menu itself.
 */
#include "ui/menus/OptionsPages.h"

#include "engine/core/Oxa.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/OptionSelector.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/widgets/Slider.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/WidgetResources.h"

using widgets::text;

namespace {
constexpr float Q = float(menus::W / 4);  // the advanced column's centre

// Hands the item back with its own type, so a call such as setWidth can be chained to the one that
// adds it.
template <typename Item>
Item* add(MenuScreen* screen, Item* item) {
  screen->addChild(item);
  return item;
}

CheckBox* addCheckBox(MenuScreen* screen, float x, float y, TextId caption, TextId hint, bool* value) {
  return add(screen, new CheckBox(x, y, 0, text(caption), text(hint), value));
}
}  // namespace

// Call it before adding items, since the title has to be the first child. The deletion flag makes
// it unsuitable for a screen that lives on the stack or is owned elsewhere.
void beginOptionsPage(MenuScreen* screen, TextId title) {
  screen->bDeleteWhenDone = true;
  screen->background = uiState->pStartupBlender;
  menus::addTitle(screen, text(title));
}

void endOptionsPage(MenuScreen* screen) { menus::addBackButton(screen, float(100 - menus::W / 2), text(tid::BACK)); }

// These switches need nothing applied when the page closes, hence the plain MenuScreen.
MenuScreen* openGameplayOptions(MenuScreen* screen) {
  GameSettings& s = gameState->settings;
  beginOptionsPage(screen, tid::GAMEPLAY);
  addCheckBox(screen, 0, 75, tid::TUTORIAL, tid::TUTORIALHINT, &s.bTutorial);
  addCheckBox(screen, 0, 25, tid::ALLOWWINGMAN, tid::ALLOWWINGMANHINT, &s.bAllowWingman);
  addCheckBox(screen, 0, -25, tid::SATELLITEAUTOFIRE, tid::SATELLITEAUTOFIREHINT, &s.bSatelliteAutoFire);
  endOptionsPage(screen);
  return screen;
}

// Lays out two columns, the detail level centred on -Q and the advanced items around +Q. Video
// mode, full screen, vertical sync and filter are only stored here; applySettings puts them into
// effect when the SettingsScreen closes.
SettingsScreen* openGraphicsOptions(SettingsScreen* screen) {
  GameSettings& s = gameState->settings;
  beginOptionsPage(screen, tid::GRAPHICS);
  ListSelector* detail = add(screen, new ListSelector(-Q, 0, 0, text(tid::DETAIL), text(tid::DETAILHINT), &s.detail,
                                                      0, 1, tid::ENUMDETAIL0));
  detail->captionLocation = CAPTION_ABOVE;
  // Only a frame around the advanced items; a GameButton takes no input.
  add(screen, new GameButton(Q, 0, 0, text(tid::ADVANCEDOPTIONS), 384, 384, false));
  // The smallest mode is for debugging only.
  const int smallestMode = oxa->bDebugLocked ? 1 : 0;
  add(screen, new ListSelector(Q + 80, 110, 0, text(tid::VIDEOMODE), text(tid::VIDEOMODEHINT), &s.videoMode,
                               smallestMode, 4, tid::ENUMVIDEOMODES0))
      ->setWidth(160);
  add(screen, new OptionSelector(Q + 80, 60, 0, text(tid::MAXIMUMFPS), text(tid::MAXIMUMFPSHINT), &s.maxFps, 25,
                                 125, 5))
      ->setWidth(160);
  addCheckBox(screen, Q + 25, 10, tid::FULLSCREEN, tid::FULLSCREENHINT, &s.bFullScreenSetting);
  addCheckBox(screen, Q + 25, -40, tid::VSYNC, tid::VSYNCHINT, &s.bVSyncSetting);
  addCheckBox(screen, Q + 25, -90, tid::BILINEARFILTER, tid::BILINEARFILTERHINT, &s.bBilinearFilterSetting);
  addCheckBox(screen, Q + 25, -140, tid::SHOWFPS, tid::SHOWFPSHINT, &s.bShowFps);
  endOptionsPage(screen);
  return screen;
}

// The page is a SettingsScreen so that a new sound quality is applied on closing. Both volumes
// share the range 0 to 24 and pass an empty hint.
SettingsScreen* openSoundOptions(SettingsScreen* screen) {
  GameSettings& s = gameState->settings;
  beginOptionsPage(screen, tid::SOUND);
  add(screen, new ListSelector(64, 100, 0, text(tid::SOUNDQUALITY), text(tid::SOUNDQUALITYHINT), &s.soundQuality, 0,
                               2, tid::ENUMSOUNDQUALITY0));
  add(screen, new Slider(64, 50, 0, text(tid::SOUNDVOLUME), "", &s.soundVolume, 0, 24));
  add(screen, new Slider(64, 0, 0, text(tid::MUSICVOLUME), "", &s.musicVolume, 0, 24));
  addCheckBox(screen, -39, -50, tid::INGAMEMUSIC, tid::INGAMEMUSICHINT, &s.bInGameMusic);
  endOptionsPage(screen);
  return screen;
}
