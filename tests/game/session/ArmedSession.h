#pragma once
// A session with its controller and one armed ship per joined player, as the game's start
// makes them: the record's ship in the controller's ship layer with the machine gun at level
// 0. The ships fly (state 3) unless a test says otherwise; a player's fire button is held by
// its own client's input, as the mouse or the fire key would hold it.
#include <set>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/weapons/BulletFast.h"
#include "game/weapons/Weapon.h"

namespace armedtest {

class ArmedSession {
 public:
  explicit ArmedSession(int players, bool bFlying = true) {
    for (int i = 0; i < players; ++i) h.join("Pilot" + std::to_string(i + 1));
    h.asServer([&] {
      auto* gc = new GameController();
      h.server->registerObject(gc);
      GameController::start(gc);
      // A still game at zoom 1 looking up the screen: no planet intro holds the view.
      OxaBase::netGotoState(gc, 0, 0.0);
      GameController::setZoom(gc, 1.0f, 1000.0f);
      GameController::setRotation(gc, 1.5707964f, 1000.0f);
      OxaBase::netCallPostReplicate(gc);
      OxaBase::netCallPostSpawn(gc);
      OxaBase::netAddChild(h.server->root, gc);
    });
    h.frames(2);
    for (PlayerInfo* record : records()) h.asServer([&] { armShip(record); });
    h.frames(1);
    for (PlayerInfo* record : records())
      for (auto& c : h.clients) on(*c, record)->ship.setTarget(on(*c, record->ship.get()));
    if (bFlying)
      for (size_t p = 0; p < records().size(); ++p) fly(p);
    h.frames(2);
  }

  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }
  GameController* controllerOf(NetRole& role) {
    for (OxaBase* c = role.root->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
      if (auto* gc = dynamic_cast<GameController*>(c)) return gc;
    return nullptr;
  }
  std::vector<PlayerInfo*> records() {
    std::vector<PlayerInfo*> all;
    for (ChildIterator it(h.root()->playerInfoList); !it.bEnd; it.advance())
      all.push_back(static_cast<PlayerInfo*>(it.current));
    return all;
  }
  PlayerObject* ship(size_t player) { return static_cast<PlayerObject*>(records()[player]->ship.get()); }
  Weapon* weapon(size_t player) { return dynamic_cast<Weapon*>(ship(player)->weapon()); }
  template <class T>
  T* on(NetRole& role, T* serverObject) {
    return h.on(role, serverObject);
  }
  Client* ownerOf(size_t player) {
    for (auto& c : h.clients)
      if (c->hostUID == records()[player]->hostUID) return c.get();
    return nullptr;
  }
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

  gametest::SessionHarness h;

 private:
  // As the record's construction makes the ship, from server code.
  void armShip(PlayerInfo* record) {
    auto* s = new PlayerObject();
    h.server->registerObject(s);
    PlayerObject::construct(s, record);
    OxaBase::netCallPostReplicate(s);
    OxaBase::netCallPostSpawn(s);
    OxaBase::netAddChild(controllerOf(*h.server)->shipLayer, s);
    record->ship.setTarget(s);
    PlayerObject::setWeapon(s, Weapon::TYPE_MACHINE_GUN, 0);
  }
};

}  // namespace armedtest
