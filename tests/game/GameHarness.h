#pragma once
// The game tests' multi-peer harness: a server and any number of clients over the emulated
// link, every role stepping the network every frame at a fixed frame time, so each client runs
// the server's calls of a frame before it ticks that frame. Game objects then sit at the same
// poses everywhere; a scenario ends by comparing every peer's registry and generator.
//
// With frame times of their own (setFrameTimes) the peers tick as machines of different
// speeds do: nothing that must agree may depend on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

  // From now on (once every client has joined) the server ticks every serverFrame seconds and
  // client i through its own cycle of frame times, clientFrames[i] (one entry: a steady rate).
  // A frame is then one of the server's, after which every client ticks the frames of its own
  // that begin within it; each tick is a new engine frame on the test's clock. Set again, each
  // client goes on from where its next frame begins, so no time is lost or ticked twice. A
  // client's lead, when given, is the length of its first frame: its frames then fall that much
  // out of step with the server's.
  void setFrameTimes(double serverFrame, std::vector<std::vector<double>> clientFrames,
                     const std::vector<double>& leads = {}) {
    frameTime = serverFrame;
    if (!bOwnFrameTimes()) serverAt = env.clock.now();
    std::vector<double> at(clientFrames.size(), serverAt);
    for (size_t i = 0; i < clientRates.size() && i < at.size(); ++i) at[i] = clientRates[i].at;
    clientRates.clear();
    for (size_t i = 0; i < clientFrames.size(); ++i) {
      const double lead = i < leads.size() ? leads[i] : 0.0;
      clientRates.push_back({std::move(clientFrames[i]), 0, at[i], lead > 0.0 ? at[i] + lead : 0.0});
    }
  }
  bool bOwnFrameTimes() const { return !clientRates.empty(); }
  // Every client back on the server's frames: each one's next frame ends where one of the
  // server's ends, and from there all tick the same frames, as at one frame time. The meeting
  // point is summed frame by frame as the server's clock will be, so both stand at the very same
  // number there and no client gains or loses a frame after it.
  void shareFrameTimes() {
    double last = serverAt;
    for (const ClientRate& r : clientRates) last = std::max(last, r.at);
    int serverFrames = 0;
    double meet = serverAt;
    do {
      meet += frameTime;
      ++serverFrames;
    } while (meet < last);
    for (ClientRate& r : clientRates) r = {{frameTime}, 0, r.at, meet};
    frames(serverFrames);
  }

  void frame() {
    if (!bOwnFrameTimes()) {
      RoleHarness::frame();
      return;
    }
    tickAt(*server, serverAt, frameTime);
    serverAt += frameTime;
    for (;;) {
      size_t next = clientRates.size();
      for (size_t i = 0; i < clientRates.size() && i < clients.size(); ++i)
        if (clientRates[i].at < serverAt && (next == clientRates.size() || clientRates[i].at < clientRates[next].at))
          next = i;
      if (next == clientRates.size()) break;
      ClientRate& r = clientRates[next];
      const bool bCatchUp = r.until > r.at;
      const double dt = bCatchUp ? r.until - r.at : r.cycle[r.step++ % r.cycle.size()];
      tickAt(*clients[next], r.at, dt);
      r.at = bCatchUp ? r.until : r.at + dt;
      r.until = 0.0;
    }
  }
  // The harness's own frames (the base's would tick every role at one frame time).
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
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
  struct ClientRate {
    std::vector<double> cycle;
    size_t step;
    double at;     // when its next frame begins
    double until;  // after at: where the next frame ends (to meet the server's frames, a lead)
  };
  // The clock stands at the frame's start while the role ticks.
  void tickAt(NetRole& role, double at, double dt) {
    env.clock.set(at);
    env.engine->timer.previousFrameStart = 0.0;
    env.engine->timer.frameStart = dt;
    ++env.engine->frameCount;
    role.tick(at, dt);
  }

  double serverAt = 0.0;
  std::vector<ClientRate> clientRates;
};

}  // namespace gametest
