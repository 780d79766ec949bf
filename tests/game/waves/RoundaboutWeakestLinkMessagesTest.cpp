// The own messages of the roundabout and weakest-link waves: registered, each runs on every
// peer and no client may send it, carrying nothing but its target; the weakest link keeps the
// base's start. A start or script that a client sends, that names an object of another class
// (the other wave too) or none, is dropped with one warning and runs nothing; the honest one
// from the server runs on the client.
#include <gtest/gtest.h>

#include <vector>

#include "RoundaboutWeakestLinkProbes.h"
#include "WaveMessageChecks.h"

using wavetest::BarriersProbe;
using wavetest::CircularProbe;
using wavetest::WaveCalls;

TEST(RoundaboutWeakestLinkMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages(
      {"WaveClassicCircularStartWaveRPC", "WaveClassicCircularCreateWaveRPC", "WaveDescendingBarriersCreateWaveRPC"});
  EXPECT_EQ(RuntimeClassManager::getInstance()->findById(hashClassName("WaveDescendingBarriersStartWaveRPC")), nullptr)
      << "the base's start";
  wavetest::expectWaveClasses({"WaveClassicCircular", "WaveDescendingBarriers"});
}

namespace {

class RoundaboutWeakestLinkHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    circular = new CircularProbe();
    server.registerObject(circular);
    barriers = new BarriersProbe();
    server.registerObject(barriers);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{circular, barriers, onClient(circular), onClient(barriers)})
      n += int(w->strips.size()) + w->scripts;
    return n;
  }
  CircularProbe* circular = nullptr;
  BarriersProbe* barriers = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(RoundaboutWeakestLinkHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveClassicCircularStartWaveRPC", thing, false},       {"WaveClassicCircularStartWaveRPC", nullptr, false},
      {"WaveClassicCircularStartWaveRPC", barriers, false},    {"WaveClassicCircularStartWaveRPC", circular, true},
      {"WaveClassicCircularCreateWaveRPC", thing, false},      {"WaveClassicCircularCreateWaveRPC", nullptr, false},
      {"WaveClassicCircularCreateWaveRPC", barriers, false},   {"WaveClassicCircularCreateWaveRPC", circular, true},
      {"WaveDescendingBarriersCreateWaveRPC", thing, false},   {"WaveDescendingBarriersCreateWaveRPC", nullptr, false},
      {"WaveDescendingBarriersCreateWaveRPC", circular, false}, {"WaveDescendingBarriersCreateWaveRPC", barriers, true},
  });
  // The honest calls from the server: the roundabout's ring below the centre, and both scripts.
  deliver("WaveClassicCircularStartWaveRPC", circular, {});
  ASSERT_EQ(onClient(circular)->strips.size(), 1u);
  EXPECT_EQ(onClient(circular)->strips[0].y, -150.0f);
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicCircularCreateWaveRPC", circular, {});
  deliver("WaveDescendingBarriersCreateWaveRPC", barriers, {});
  EXPECT_EQ(onClient(circular)->scripts, 1);
  EXPECT_EQ(onClient(barriers)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
