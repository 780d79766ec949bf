#pragma once
// The game tests' multi-peer harness: a server and any number of clients over the emulated
// link, every role stepping the network every frame at a fixed frame time, so each client runs
// the server's calls of a frame before it ticks that frame. Game objects then sit at the same
// poses everywhere; a scenario ends by comparing every peer's registry and generator.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/RoleHarness.h"
#include "game/session/OverlayStack.h"

namespace gametest {

class GameHarness : public roletest::RoleHarness {
 public:
  static constexpr double FRAME = 0.01;

  // A root factory other than none makes the server's root that one (the session tests' root).
  explicit GameHarness(int clientCount, roletest::RootFactory rootFactory = nullptr)
      : RoleHarness(true, FRAME / 2, rootFactory) {
    // The story screens draw with pictures no harness loads: the stacks of the controller's
    // intros show none, unless the test has put screens of its own in their place.
    if (!OverlayStack::standInMaker) {
      OverlayStack::standInMaker = noStoryScreen;
      bOwnsStandIn = true;
    }
    frameTime = FRAME;
    for (int i = 0; i < clientCount; ++i) addClient("Pilot" + std::to_string(i + 1), FRAME / 2);
    EXPECT_TRUE(connectAll());
    frames(5);  // the joins' reseeds and snapshots settle
  }

  // "" when every client agrees with the server, else the first client's divergence.
  std::string divergence() {
    for (size_t i = 0; i < clients.size(); ++i) {
      std::string d = firstDivergence(*clients[i]);
      if (!d.empty()) return "client " + std::to_string(i + 1) + ": " + d;
    }
    return "";
  }
  template <class T>
  T* on(NetRole& role, T* serverObject) {
    return dynamic_cast<T*>(role.findObject(static_cast<uint32_t>(serverObject->objectUID)));
  }
  ~GameHarness() {
    if (bOwnsStandIn) OverlayStack::standInMaker = nullptr;
  }

 private:
  static Context* noStoryScreen(const OverlayStack::ScreenSpec&) { return nullptr; }
  bool bOwnsStandIn = false;
};

}  // namespace gametest
