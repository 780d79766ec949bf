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
class OxaBase;

class Global {
 public:
  // Loads the settings file, then the profile file.
  Global();
  // Screens first (none may outlive what it draws with), then the resources, then the
  // profiles are saved, then the settings (with this run's play time).
  virtual ~Global();
  Global(const Global&) = delete;
  Global& operator=(const Global&) = delete;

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
  // Its children are all registered resources; deleting it deletes every resource.
  OxaBase* pResources = nullptr;
  // A web page to open once the run is over; empty for none.
  std::string exitUrl;
};

// The main data archive: "./", the product code and ".dat". The language and font archives
// add "." and a suffix to it.
std::string getArchivePath();

extern Global* global;
