#pragma once
// What a wave's ship says, as the wave tests check it: a game of one player made local (where
// the ship says its lines) or networked (where it says none), the ship as a client has it, and
// one driver that plays a row both ways and compares what was said and what the script drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/Oxa.h"
#include "engine/net/NetRandom.h"
#include "game/session/PlayerObject.h"
#include "text/Language.h"

namespace wavetest {

// The set-up of a local game, every peer told so; none for a networked one.
inline std::function<void(WaveField&)> localGameIf(bool bLocal) {
  if (!bLocal) return nullptr;
  return [](WaveField& field) {
    field.h.server->gameType = NetRole::GAME_LOCAL;
    for (auto& client : field.h.clients) client->gameType = NetRole::GAME_LOCAL;
  };
}

// The first player's ship as the first client has it; null without one.
inline PlayerObject* firstShipOnAClient(WaveField& f) {
  return f.h.on(*f.h.clients[0], dynamic_cast<PlayerObject*>(f.players()[0]->ship.get()));
}

inline std::string said(int32_t text) { return oxa->pLanguage->getText(text); }

// A row's lines by the ship: `start` as the wave comes into play (0: none) and, where `end` is
// given, `end` once the wave is won (0: nothing after the first); where `draws` is given, the
// script draws that many numbers. `texts`, where given, checks the lines' texts while a game
// (and its text table) is up. The enemies are killed for up to `toWin` seconds to win it.
struct ShipLines {
  int32_t wave;
  int32_t start;
  int32_t end = -1;
  int draws = -1;
  void (*texts)() = nullptr;
  double toWin = 60.0;
};

// The row played in a local game of one player with a ship, which says the lines, and in a
// networked one, which says nothing; the script draws the same either way.
inline void expectTheShipsLinesInALocalGameOnly(const ShipLines& c) {
  std::vector<NetRandom> afterScripts;
  for (bool bLocal : {true, false}) {
    SCOPED_TRACE("wave " + std::to_string(c.wave) + (bLocal ? " local" : " networked"));
    WaveField f(1, localGameIf(bLocal));
    for (auto& client : f.h.clients) client->bSilent = true;
    f.giveShips();
    if (bLocal && c.texts) c.texts();
    NetRandom before, after;
    ASSERT_TRUE(playAt(f, c.wave, 0.0f, &before, &after));
    if (c.draws >= 0) {
      EXPECT_EQ(drawsBetween(before, after), c.draws);
    }
    afterScripts.push_back(after);
    PlayerObject* ship = firstShipOnAClient(f);
    ASSERT_NE(ship, nullptr);
    const std::string first = bLocal && c.start ? said(c.start) : std::string();
    EXPECT_EQ(ship->lastSaid, first) << "as the wave comes";
    if (c.end < 0) continue;
    killUntilWon(f, c.toWin);
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    f.h.frames(1);
    EXPECT_EQ(ship->lastSaid, bLocal && c.end ? said(c.end) : first) << "once it is won";
  }
  ASSERT_EQ(afterScripts.size(), 2u);
  EXPECT_TRUE(afterScripts[0] == afterScripts[1]) << "the same draws either way";
}

}  // namespace wavetest
