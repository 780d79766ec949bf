#pragma once
// A game controller started on a server and its clients in the multi-peer harness, as the
// session root starts it: registered, started on every peer, post-replicated, post-spawned
// and added under the root.
#include <vector>

#include "engine/net/NetRole.h"
#include "game/GameHarness.h"
#include "game/session/GameController.h"

namespace controllertest {

class ControllerSession {
 public:
  explicit ControllerSession(int clients) : h(clients) {
    h.asServer([&] {
      gc = new GameController();
      h.server->registerObject(gc);
      GameController::start(gc);
      OxaBase::netCallPostReplicate(gc);
      OxaBase::netCallPostSpawn(gc);
      OxaBase::netAddChild(h.server->root, gc);
    });
    h.frames(2);
  }
  ~ControllerSession() {
    h.clients.clear();
    h.server.reset();
  }
  // Every peer's copy, the server's first.
  std::vector<GameController*> copies() {
    std::vector<GameController*> all{gc};
    for (auto& c : h.clients) all.push_back(h.on(*c, gc));
    return all;
  }
  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }
  // Runs code as the server's, outside any remote call.
  template <class F>
  void asServer(F&& f) {
    h.asServer(f);
  }

  gametest::GameHarness h;
  GameController* gc = nullptr;
};

}  // namespace controllertest
