#pragma once
// What the ship tests' sessions share: a server and clients whose controller runs a still game
// at zoom 1 looking up the screen (no planet intro holds the view), one ship per joined player
// made as its record makes it, and the look-ups of records, ships and peers' copies. Each
// session builds in its own order from these steps.
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

namespace gametest {

class PlayerSession {
 public:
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
  // The server's records in joining order.
  std::vector<PlayerInfo*> records() {
    std::vector<PlayerInfo*> all;
    for (ChildIterator it(h.root()->playerInfoList); !it.bEnd; it.advance())
      all.push_back(static_cast<PlayerInfo*>(it.current));
    return all;
  }
  PlayerObject* ship(size_t player = 0) { return static_cast<PlayerObject*>(records()[player]->ship.get()); }
  template <class T>
  T* on(NetRole& role, T* serverObject) {
    return h.on(role, serverObject);
  }
  // The client role that plays this player.
  Client* ownerOf(size_t player) {
    for (auto& c : h.clients)
      if (c->hostUID == records()[player]->hostUID) return c.get();
    return nullptr;
  }

  SessionHarness h;

 protected:
  void join(int players) {
    for (int i = 0; i < players; ++i) h.join("Pilot" + std::to_string(i + 1));
  }
  // The server's controller into the root, then two frames for the clients to have it.
  void startController() {
    h.asServer([&] {
      auto* gc = new GameController();
      h.server->registerObject(gc);
      GameController::start(gc);
      OxaBase::netGotoState(gc, 0, 0.0);
      GameController::setZoom(gc, 1.0f, 1000.0f);
      GameController::setRotation(gc, 1.5707964f, 1000.0f);
      OxaBase::netCallPostReplicate(gc);
      OxaBase::netCallPostSpawn(gc);
      OxaBase::netAddChild(h.server->root, gc);
    });
    h.frames(2);
  }
  // As the record's construction makes the ship, from server code.
  PlayerObject* spawnShip(PlayerInfo* record) {
    auto* s = new PlayerObject();
    h.server->registerObject(s);
    PlayerObject::construct(s, record);
    OxaBase::netCallPostReplicate(s);
    OxaBase::netCallPostSpawn(s);
    OxaBase::netAddChild(controllerOf(*h.server)->shipLayer, s);
    record->ship.setTarget(s);
    return s;
  }
  // A frame for the ships to reach the clients, then every client's records link their copies.
  void linkShips() {
    h.frames(1);
    for (PlayerInfo* record : records())
      for (auto& c : h.clients) on(*c, record)->ship.setTarget(on(*c, record->ship.get()));
  }
};

}  // namespace gametest
