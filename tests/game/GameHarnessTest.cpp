// The game harness's frame times of their own: round after round of clients on frames of other
// lengths (out of step by a lead or not) and back on the server's, each client ticks exactly the
// time the server ticks, and back on one frame time every client ticks the server's frames.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"

namespace {

constexpr double SERVER_FRAME = 1.0 / 60.0;
constexpr double FAST = 1.0 / 144.0;

struct Round {
  int ownFrames;
  std::vector<double> leads;
};

TEST(GameHarnessFrameTimes, ClientsTickTheServersTimeRoundAfterRound) {
  gametest::GameHarness h(3);
  std::vector<double> behind;
  for (auto& c : h.clients) behind.push_back(h.server->time - c->time);
  const Round rounds[] = {{1, {}}, {7, {0.05, 0.01, 0.003}}, {60, {}}, {13, {0.1, 0.02, 0.0}}, {121, {0.16, 0.0, 0.006}}};
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.ownFrames);
    h.setFrameTimes(SERVER_FRAME, {{1.0 / 6.0}, {1.0 / 37.0}, {FAST, FAST, FAST, 1.0 / 15.0}}, r.leads);
    h.frames(r.ownFrames);
    h.shareFrameTimes();
    for (size_t i = 0; i < h.clients.size(); ++i)
      EXPECT_NEAR(h.server->time - h.clients[i]->time, behind[i], 1e-9) << "client " << i;
    for (int f = 0; f < 3; ++f) {
      h.frame();
      for (auto& c : h.clients) EXPECT_DOUBLE_EQ(c->dt, SERVER_FRAME);
    }
  }
}

}  // namespace
