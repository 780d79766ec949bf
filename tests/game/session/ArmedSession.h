#pragma once
// A session with its controller and one armed ship per joined player, as the game's start
// makes them: the record's ship in the controller's ship layer with the machine gun at level
// 0. The ships fly (state 3) unless a test says otherwise; a player's fire button is held by
// its own client's input, as the mouse or the fire key would hold it.
#include <set>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/PlayerSession.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/projectiles/BulletFast.h"
#include "game/weapons/Weapon.h"

namespace armedtest {

class ArmedSession : public gametest::PlayerSession {
 public:
  explicit ArmedSession(int players, bool bFlying = true) {
    join(players);
    startController();
    for (PlayerInfo* record : records()) h.asServer([&] { armShip(record); });
    linkShips();
    if (bFlying)
      for (size_t p = 0; p < records().size(); ++p) fly(p);
    h.frames(2);
  }

  Weapon* weapon(size_t player) { return dynamic_cast<Weapon*>(ship(player)->weapon()); }
  // Into the flying state on every peer (the life cycle's entry is not under test here).
  void fly(size_t player) {
    h.asServer([&] { OxaBase::netGotoState(ship(player), PlayerObject::STATE_ALIVE, 0.0); });
  }
  // One frame with the players' fire buttons as given, pressed on each owner's client.
  void frame(const std::vector<bool>& fire) {
    for (size_t p = 0; p < fire.size(); ++p)
      if (fire[p]) on(*ownerOf(p), records()[p])->bPendingFire = true;
    h.frame();
  }
  // Ids of the fast bullets in the role's player-shot layer.
  std::set<int32_t> bulletIds(NetRole& role) {
    std::set<int32_t> ids;
    GameController* gc = controllerOf(role);
    for (ChildIterator it(gc->playerShotLayer); !it.bEnd; it.advance())
      if (auto* b = dynamic_cast<BulletFast*>(static_cast<OxaBase*>(it.current))) ids.insert(b->objectUID);
    return ids;
  }

 private:
  // As the record's construction makes the ship and its first weapon, from server code.
  void armShip(PlayerInfo* record) { PlayerObject::setWeapon(spawnShip(record), Weapon::TYPE_MACHINE_GUN, 0); }
};

}  // namespace armedtest
