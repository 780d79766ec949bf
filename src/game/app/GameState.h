#pragma once
// The game-wide state that lives as long as the application object: the settings and high
// scores, the player profiles, the five font slots and the container of every loaded resource.
// Screens and game objects reach it through `gameState`; the application object is one.
#include <string>

#include "game/app/GameSettings.h"
#include "game/app/ProfileManager.h"

class FontQuad;
class OxaBase;

class GameState {
 public:
  // Loads the settings file, then the profile file.
  GameState();
  // The resources go first, then the profiles are saved, then the settings (with this run's
  // play time).
  virtual ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // Frame pacing, sample rate, volumes, display mode, text shadows and pointer sensitivity.
  void applySettings();
  // What the end of the run saves (the profiles, the settings with this run's play time), for a
  // run that cannot end normally: nothing is released, and the process is to end right after.
  void saveAtEnd();

  GameSettings settings;
  ProfileManager profiles;
  // Set by the resource catalogue; owned by the resource container, not through these.
  FontQuad* pFontTiny = nullptr;
  FontQuad* pFontSmall = nullptr;
  FontQuad* pFontSmallOutline = nullptr;
  FontQuad* pFontMedium = nullptr;
  FontQuad* pFontLarge = nullptr;
  // Its children are all registered resources; deleting it deletes every resource.
  OxaBase* pResources = nullptr;
  // A web page to open once the run is over; empty for none.
  std::string exitUrl;
};

extern GameState* gameState;
