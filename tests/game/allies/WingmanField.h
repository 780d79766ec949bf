#pragma once
// A one-player local game on a server and its client for the wingman's tests: the wave tests'
// field with the players' ships, the controller held still, and the controller's own entries
// of a planet's chapter title (where the wingman flies in) and of the next planet's start
// (where it goes), each run on every peer as the game runs it.
#include <functional>
#include <set>
#include <vector>

#include "../waves/WaveField.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/allies/RuzDaveSpaceship.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

namespace wingmantest {

using wavetest::WaveField;

// Every role plays a game on one machine.
inline void localGame(WaveField& f) {
  for (NetRole* role : f.roles()) role->gameType = NetRole::GAME_LOCAL;
}

class WingmanField {
 public:
  explicit WingmanField(const std::function<void(WaveField&)>& beforeStart = localGame, int clients = 1)
      : f(clients, beforeStart) {
    f.giveShips();
    // The view has ended the turn of the game's start, as it has by any chapter title.
    h().run(5.0);
  }

  gametest::SessionHarness& h() { return f.h; }
  GameController* gc() { return f.gc; }

  // The controller enters the chapter title of the planet on every peer, then holds still.
  void chapterTitle(int32_t planet) { enterStage(planet, GameController::CHAPTER_TITLE); }
  // The same for the start of the planet (its intro).
  void planetStart(int32_t planet) { enterStage(planet, GameController::PLANET_INTRO); }

  // The wingman of a peer's controller (the server's by default), or null.
  RuzDaveSpaceship* ship(GameController* of = nullptr) {
    return dynamic_cast<RuzDaveSpaceship*>((of ? of : f.gc)->wingman.get());
  }
  PlayerInfo* owner() { return f.players().at(0); }
  PlayerObject* ownerShip() { return dynamic_cast<PlayerObject*>(owner()->ship.get()); }

  // The wingman's bullets in a controller's player-shot layer, in launch order.
  static std::vector<BulletMachineGunAlt*> bulletsOf(GameController* gc) {
    std::vector<BulletMachineGunAlt*> out;
    for (ChildIterator it(gc->playerShotLayer); !it.bEnd; it.advance())
      if (auto* b = dynamic_cast<BulletMachineGunAlt*>(static_cast<OxaBase*>(it.current))) out.push_back(b);
    return out;
  }
  // The server's bullets of the wingman's class not seen before this call. One made outside
  // the view ends in its first step, in the frame it was made: the layer still holds it,
  // marked, until its next walk.
  int newBullets() {
    int n = 0;
    for (BasicLink* l = f.gc->playerShotLayer->firstChild; l; l = l->next)
      if (auto* b = dynamic_cast<BulletMachineGunAlt*>(static_cast<OxaBase*>(l)))
        if (seenBullets.insert(b->objectUID).second) ++n;
    return n;
  }

  WaveField f;

 private:
  void enterStage(int32_t planet, int32_t stage) {
    h().asServer([&] {
      GameController::setWave(f.gc, planet * 10);
      OxaBase::netGotoState(f.gc, stage, 0.0);
    });
    h().frames(1);
    f.holdStill();
  }
  std::set<int32_t> seenBullets;
};

}  // namespace wingmantest
