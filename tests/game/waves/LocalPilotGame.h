#pragma once
// A game on one machine as the player starts it: the session root of a one-player local game
// with its profile, the one client of the player, and the scripted pilot at its controls. The
// profile's files (the profile file and its savegames) go from one such session to the next as
// the next start of the program finds them in the data folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../session/LaterStartedRoot.h"
#include "engine/core/ChildIterator.h"
#include "ScriptedPilot.h"
#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"
#include "game/app/GameState.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "platform/input/DirectInputKeys.h"

namespace wavetest {

// The data folder's files by name, with their bytes.
using DataFiles = std::map<std::string, std::vector<uint8_t>>;

class LocalPilotGame {
 public:
  // A new profile "Ann", or the profile and the savegames that the files hold.
  explicit LocalPilotGame(const DataFiles* carried = nullptr) : h(recordstest::makeLaterStartedRoot), pilot(h) {
    if (carried) {
      // The program starts again: the application's state reads the profile file it finds.
      h.state.reset();
      const std::string folder = h.env.home.dataFolder();
      std::filesystem::create_directories(folder);
      for (const auto& [name, bytes] : *carried)
        std::ofstream(folder + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      h.state = std::make_unique<GameState>();
    } else {
      h.state->profiles.addProfile("Ann");
    }
    h.state->settings.bAllowCheats = true;
    for (FontQuad** slot : {&h.state->pFontLarge, &h.state->pFontMedium, &h.state->pFontSmall, &h.state->pFontSmallOutline})
      *slot = h.font.get();
  }

  // The server starts its session root as a local game does (a savegame of the profile is
  // continued), then the player's client joins.
  void start() {
    h.server->gameType = NetRole::GAME_LOCAL;
    h.asServer([&] { static_cast<recordstest::LaterStartedRoot*>(h.root())->startLocalGame(); });
    gc = h.root()->gameController;
    startState = gc->state;
    h.frames(2);
    h.join("Ann");
    h.clients[0]->gameType = NetRole::GAME_LOCAL;
  }

  // Frames with the pilot's hands on until done holds (true) or the seconds have passed; every
  // state the server's controller enters is noted.
  template <class Done>
  bool flyUntil(Done done, double seconds) {
    for (int i = 0; i < int(seconds / gametest::SessionHarness::FRAME); ++i) {
      if (done()) return true;
      const int32_t before = gc->state;
      pilot.steer();
      // A cheat key goes down for this frame; the game counts it.
      int key = pendingKey;
      pendingKey = 0;
      if (!key && bHelped && player()->lives <= 2 && !player()->bOutOfGame) {
        key = DIK_F5;
        livesTaken.push_back(gc->wave);
      }
      if (key) {
        h.input->keyState[key] = 0x80;
        h.input->previousKeyState[key] = 0;
      }
      h.frame();
      if (key) h.input->keyState[key] = 0;
      if (gc->state != before) states.push_back(gc->state);
    }
    return done();
  }

  // The client's own effects go (explosions and their debris, which no peer replicates and
  // which leave only once drawn off the field, and headless nothing is drawn), so that the
  // layers' copies count the same children as the server's.
  void clearLocalEffects() {
    GameController* view = clientGc();
    for (OxaBase* layer : {view->topEffectLayer, view->effectLayer, view->flareLayer})
      for (ChildIterator it(layer); !it.bEnd; it.advance())
        if (!static_cast<OxaBase*>(it.current)->isValidUID()) static_cast<OxaBase*>(it.current)->bDeleted = true;
    h.frames(2);
  }

  // The player quits as the pause screen's Quit does, the session's roles go and then the
  // application's state, which writes the profile file; the data folder's files are returned.
  DataFiles quit() {
    h.clients[0]->quitReason = NetRole::QUIT_USERQUIT;
    return end();
  }
  // The session ends after its own end (the game over's last state); the files as above.
  DataFiles end() {
    h.endSession();
    h.state.reset();
    DataFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(h.env.home.dataFolder())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
  }

  GameController* clientGc() { return h.rootOf(*h.clients[0])->gameController; }
  PlayerInfo* player() { return static_cast<PlayerInfo*>(h.root()->playerInfoList->getFirstChild()); }
  PlayerObject* ship() { return dynamic_cast<PlayerObject*>(player()->ship.get()); }
  ProfileData& profile() { return h.state->profiles.current(); }

  gametest::SessionHarness h;
  ScriptedPilot pilot;
  GameController* gc = nullptr;
  int32_t startState = -1;
  std::vector<int32_t> states;
  // With bHelped the pilot takes a life with F5 whenever two are left (the waves it did so in,
  // once for each key). A key set here goes down in the next frame that flies.
  bool bHelped = false;
  std::vector<int32_t> livesTaken;
  // The waves a helped pilot did not win in their time and ended with F8.
  std::vector<int32_t> wavesEnded;
  int pendingKey = 0;
};

}  // namespace wavetest
