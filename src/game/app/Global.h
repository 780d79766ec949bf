#pragma once
// The game's one application object: it lives from right after the engine object to right
// before it, owns the game-wide settings and high scores, the player profiles and the
// container of every loaded resource, and pushes the player's settings into the engine.
// Screens and game objects reach it through `global`.
#include <string>

#include "game/app/GameSettings.h"
#include "game/app/ProfileManager.h"

class ContextManager;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class MenuScreen;
class OxaBase;
class StartupBlender;

class Global {
 public:
  // Loads the settings file, then the profile file.
  Global();
  // Screens first (none may outlive what it draws with), then the resources, then the
  // profiles are saved, then the settings (with this run's play time).
  virtual ~Global();
  Global(const Global&) = delete;
  Global& operator=(const Global&) = delete;

  // Prepares the loading screen: the class table checked, the main archive made current, the
  // loading screen's two textures registered, the screen stack with the loading screen on it.
  void initPreLoader();
  // Once the resources are loaded: the themes, the menu backdrop and foreground, then the
  // start-up screens over the first screen, so that the display auto-configuration shows first,
  // then the company logo, the intro and the main menu.
  void initPostLoader();
  // The bottom screen of the program, under the start-up screens.
  virtual void createFirstContext() = 0;
  // Frame pacing, sample rate, volumes, display mode, text shadows and pointer sensitivity.
  void applySettings();

  GameSettings settings;
  ProfileManager profiles;
  // Set by the resource catalogue; owned by the resource container, not through these.
  FontQuad* pFontTiny = nullptr;
  FontQuad* pFontSmall = nullptr;
  FontQuad* pFontSmallOutline = nullptr;
  FontQuad* pFontMedium = nullptr;
  FontQuad* pFontLarge = nullptr;
  // The root context: every screen of the program is one of its children.
  ContextManager* pContextManager = nullptr;
  // The star field behind the intro and every menu.
  StartupBlender* pStartupBlender = nullptr;
  // An empty screen the main menu uses as its foreground.
  MenuScreen* pMenuForeground = nullptr;
  GUIthemeStandard* pThemeStandard = nullptr;
  GUIthemeMinimal* pThemeMinimal = nullptr;
  // Its children are all registered resources; deleting it deletes every resource.
  OxaBase* pResources = nullptr;
  // A web page to open once the run is over; empty for none.
  std::string exitUrl;
};

// The main data archive: "./", the product code and ".dat". The language and font archives
// add "." and a suffix to it.
std::string getArchivePath();

extern Global* global;
