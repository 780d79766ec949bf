#pragma once
// A session harness with a window, whose device the widgets' vertices and the stand-ins'
// frames (blank quads: nothing is drawn here) need.
#include <vector>

#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"

namespace uitest {

class WindowedSession {
 public:
  WindowedSession() = default;
  WindowedSession(const WindowedSession&) = delete;
  WindowedSession& operator=(const WindowedSession&) = delete;

  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }

  gametest::SessionHarness h{gametest::makeSessionRoot, gametest::SessionHarness::WINDOW};
};

}  // namespace uitest
