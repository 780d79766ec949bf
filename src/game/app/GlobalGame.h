#pragma once
// The game's application object: the first screen is the main menu, and it keeps the
// session manager of the game being started or played.
#include "game/app/Global.h"

class Context;

class GlobalGame : public Global {
 public:
  GlobalGame() = default;
  // The session manager goes first, then everything the base owns.
  ~GlobalGame() override;

  void createFirstContext() override;

  // The session manager screen; null when no game is being started or played. The game start
  // screen sets it, the session manager clears it when it ends.
  Context* pNetManager = nullptr;
};
