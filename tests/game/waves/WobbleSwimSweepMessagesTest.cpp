// The own messages of the wobble, swimming and sweep waves: registered, each runs on every peer
// and no client may send it, carrying nothing but its target; the swimming wave keeps the
// base's start. A start or script that a client sends, that names an object of another class
// (another wave's too) or none, is dropped with one warning and runs nothing; the honest one
// from the server runs on the client.
#include <gtest/gtest.h>

#include <vector>

#include "WaveMessageChecks.h"
#include "WobbleSwimSweepProbes.h"

using wavetest::SweepProbe;
using wavetest::SwimmingProbe;
using wavetest::WaveCalls;
using wavetest::WobbleProbe;

TEST(WobbleSwimSweepMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveClassicWobbleStartWaveRPC", "WaveClassicWobbleCreateWaveRPC",
                                        "WaveSwimmingCreateWaveRPC", "WaveSweep1StartWaveRPC",
                                        "WaveSweep1CreateWaveRPC"});
  wavetest::expectBaseStart({"WaveSwimming"});
  wavetest::expectWaveClasses({"WaveClassicWobble", "WaveSwimming", "WaveSweep1"});
}

namespace {

class WobbleSwimSweepHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    wobble = new WobbleProbe();
    server.registerObject(wobble);
    swim = new SwimmingProbe();
    server.registerObject(swim);
    sweep = new SweepProbe();
    server.registerObject(sweep);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  // What any of the waves was asked for, on the server or the client.
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{wobble, swim, sweep, onClient(wobble), onClient(swim), onClient(sweep)})
      n += int(w->strips.size()) + w->scripts;
    return n;
  }
  WobbleProbe* wobble = nullptr;
  SwimmingProbe* swim = nullptr;
  SweepProbe* sweep = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(WobbleSwimSweepHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveClassicWobbleStartWaveRPC", thing, false},  {"WaveClassicWobbleStartWaveRPC", nullptr, false},
      {"WaveClassicWobbleStartWaveRPC", sweep, false},  {"WaveClassicWobbleStartWaveRPC", wobble, true},
      {"WaveClassicWobbleCreateWaveRPC", swim, false},  {"WaveClassicWobbleCreateWaveRPC", wobble, true},
      {"WaveSwimmingCreateWaveRPC", thing, false},      {"WaveSwimmingCreateWaveRPC", nullptr, false},
      {"WaveSwimmingCreateWaveRPC", wobble, false},     {"WaveSwimmingCreateWaveRPC", swim, true},
      {"WaveSweep1StartWaveRPC", thing, false},         {"WaveSweep1StartWaveRPC", wobble, false},
      {"WaveSweep1StartWaveRPC", sweep, true},          {"WaveSweep1CreateWaveRPC", swim, false},
      {"WaveSweep1CreateWaveRPC", nullptr, false},      {"WaveSweep1CreateWaveRPC", sweep, true},
  });
  // The honest calls from the server: each wave's ring (the swimming wave shows none) and script.
  deliver("WaveClassicWobbleStartWaveRPC", wobble, {});
  deliver("WaveSweep1StartWaveRPC", sweep, {});
  ASSERT_EQ(onClient(wobble)->strips.size(), 1u);
  EXPECT_EQ(onClient(wobble)->strips[0].x, 320.0f);
  ASSERT_EQ(onClient(sweep)->strips.size(), 1u);
  EXPECT_EQ(onClient(sweep)->strips[0].x, 0.0f);
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicWobbleCreateWaveRPC", wobble, {});
  deliver("WaveSwimmingCreateWaveRPC", swim, {});
  deliver("WaveSweep1CreateWaveRPC", sweep, {});
  EXPECT_EQ(onClient(wobble)->scripts, 1);
  EXPECT_EQ(onClient(swim)->scripts, 1);
  EXPECT_EQ(onClient(sweep)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
