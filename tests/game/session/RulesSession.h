#pragma once
// A server and clients whose every peer has the controller's rules (sphere lists and play
// field) without a controller, and frames of the engine, each of which starts a new path for
// every sphere that moves.
#include <memory>
#include <vector>

#include "SessionTestObjects.h"
#include "engine/core/Oxa.h"
#include "game/GameHarness.h"

namespace sessiontest {

struct RulesSession {
  explicit RulesSession(int clients) : h(clients) {
    rules.push_back(std::make_unique<TestRules>(*h.server));
    for (auto& c : h.clients) rules.push_back(std::make_unique<TestRules>(*c));
  }
  ~RulesSession() {
    // The objects go before the rules' lists, as the controller's layers would.
    h.clients.clear();
    h.server.reset();
  }
  RulesSession(const RulesSession&) = delete;
  RulesSession& operator=(const RulesSession&) = delete;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++h.env.engine->frameCount;
      h.frame();
    }
  }

  gametest::GameHarness h;
  std::vector<std::unique_ptr<TestRules>> rules;
};

}  // namespace sessiontest
