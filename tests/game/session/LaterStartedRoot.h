#pragma once
// The game's session root whose start waits for the test: the harness's server makes it before
// the test has set the game type and the profile, so the test makes it a game on one machine
// with its profile's savegames first and then starts it as the game would.
#include "game/session/MyRootObject.h"

namespace recordstest {

class LaterStartedRoot : public MyRootObject {
  OXA_DECLARE_CLASS()
  void start() override { startPlayerList(); }
  void startLocalGame() {
    startGameController();
    continueSavedGame();
  }
};

inline OxaBase* makeLaterStartedRoot() { return new LaterStartedRoot(); }

}  // namespace recordstest
