#pragma once
// A scripted game on a server and one client with the game's own session root: every wave
// gets one enemy that is shot down a tenth of a second into play, and each state entry is
// noted with its time and checked for equal objects on both peers. With bLocal the game is
// one on one machine (the profile's records, medals, savegames and high score).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerTestObjects.h"
#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/Wave.h"
#include "game/bosses/superchick/WaveBossSuperchick.h"
#include "game/waves/safeboxes/WaveSafeboxIntroduction.h"

namespace controllertest {

using gametest::SessionHarness;

struct Entry {
  int32_t state;
  double at;  // seconds of the test's clock since the player joined
};

class Walk {
 public:
  // With a window the frames of the stand-in pictures are quads of its device, as the story
  // screens' drawables need.
  explicit Walk(bool bLocal = false, SessionHarness::Display display = SessionHarness::HEADLESS)
      : h(gametest::makeGameSessionRoot, display) {
    h.join("Pilot1");
    if (bLocal)
      for (NetRole* role : {static_cast<NetRole*>(h.server.get()), static_cast<NetRole*>(h.clients[0].get())})
        role->gameType = NetRole::GAME_LOCAL;
    gc = h.root()->gameController;
    entries.push_back({gc->state, 0.0});
  }
  GameController* clientGc() { return h.rootOf(*h.clients[0])->gameController; }
  PlayerInfo* player() { return static_cast<PlayerInfo*>(h.root()->playerInfoList->getFirstChild()); }
  // Frames until the server's controller enters the state, noting every entry on the way and
  // checking after each that the client holds the same objects and the same state.
  bool runTo(int32_t state, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      const int32_t before = gc->state;
      h.frame();
      clock += SessionHarness::FRAME;
      if (gc->state != before) {
        entries.push_back({gc->state, clock});
        const std::string d = h.divergence();
        if (!d.empty()) divergences.push_back(std::to_string(gc->state) + ": " + d);
        if (clientGc()->state != gc->state) divergences.push_back(std::to_string(gc->state) + ": client behind");
      }
      feedWave();
      if (gc->state == state) return true;
    }
    return false;
  }
  // Each wave gets one enemy as it starts, in place of the enemies its script made, shot down
  // a tenth of a second into play, so that every wave is played for a while.
  void feedWave() {
    if (gc->state == 6 && !enemy) {
      h.asServer([&] { Wave::endWave(gc->getCurrentWave()); });
      // A wave run by stages (wave 8) goes to its last stage at once, which adds no enemy of
      // its own: the walk's enemy alone then holds it open.
      if (auto* staged = dynamic_cast<WaveSafeboxIntroduction*>(gc->getCurrentWave()))
        h.asServer([&] { OxaBase::netGotoState(staged, WaveSafeboxIntroduction::STAGE_LAST, 0.0); });
      // The boss wave likewise goes to its fight at once, without its boss.
      if (auto* boss = dynamic_cast<WaveBossSuperchick*>(gc->getCurrentWave()))
        h.asServer([&] { OxaBase::netGotoState(boss, WaveBossSuperchick::LAST_STAGE, 0.0); });
      // The script's enemies never were: every peer counted their spawns.
      for (GameController* copy : {gc, clientGc()}) copy->waveStats.enemiesSpawned = 0;
      h.asServer([&] { enemy = controllertest::TestEnemy::spawn(gc->enemyLayer, true); });
    }
    if (gc->state == 7 && enemy && gc->timeInState >= 0.1) {
      enemy->hitPoints = 0;
      enemy = nullptr;
    }
  }
  // How long each entry of the state lasted until the next entry, in the order seen.
  std::vector<double> durations(int32_t state) const {
    std::vector<double> out;
    for (size_t i = 0; i + 1 < entries.size(); ++i)
      if (entries[i].state == state) out.push_back(entries[i + 1].at - entries[i].at);
    return out;
  }

  SessionHarness h;
  GameController* gc = nullptr;
  controllertest::TestEnemy* enemy = nullptr;
  double clock = 0.0;
  std::vector<Entry> entries;
  std::vector<std::string> divergences;
};


}  // namespace controllertest
