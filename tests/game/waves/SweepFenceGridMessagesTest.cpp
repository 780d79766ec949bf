// The own messages of the sweeping-swoop and fence-grid waves: registered under their ids, each
// runs on every peer and no client may send it, carrying nothing but its target. A start or a
// script that a client sends, that names an object of another class (the other wave too) or
// none, is dropped with one warning and runs nothing; the honest ones from the server run on
// the client.
#include <gtest/gtest.h>

#include "SweepFenceGridProbes.h"
#include "WaveMessageChecks.h"

using wavetest::FenceGridProbe;
using wavetest::Sweep2Probe;

TEST(SweepFenceGridMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveSweep2StartWaveRPC",
                                        "WaveSweep2CreateWaveRPC",
                                        {"WaveFenceGridStartWaveRPC", 0xcd6e36ebu},
                                        {"WaveFenceGridCreateWaveRPC", 0x5fcc37e4u}});
  wavetest::expectWaveClasses({"WaveSweep2", {"WaveFenceGrid", 0xa82aab7au}});
}

namespace {

class SweepFenceGridHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    sweep = new Sweep2Probe();
    server.registerObject(sweep);
    grid = new FenceGridProbe();
    server.registerObject(grid);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return sweep->starts + sweep->scripts + grid->starts + grid->scripts + onClient(sweep)->starts +
           onClient(sweep)->scripts + onClient(grid)->starts + onClient(grid)->scripts;
  }
  Sweep2Probe* sweep = nullptr;
  FenceGridProbe* grid = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(SweepFenceGridHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveSweep2StartWaveRPC", thing, false},      {"WaveSweep2StartWaveRPC", nullptr, false},
      {"WaveSweep2StartWaveRPC", grid, false},       {"WaveSweep2StartWaveRPC", sweep, true},
      {"WaveSweep2CreateWaveRPC", thing, false},     {"WaveSweep2CreateWaveRPC", nullptr, false},
      {"WaveSweep2CreateWaveRPC", grid, false},      {"WaveSweep2CreateWaveRPC", sweep, true},
      {"WaveFenceGridStartWaveRPC", thing, false},   {"WaveFenceGridStartWaveRPC", nullptr, false},
      {"WaveFenceGridStartWaveRPC", sweep, false},   {"WaveFenceGridStartWaveRPC", grid, true},
      {"WaveFenceGridCreateWaveRPC", thing, false},  {"WaveFenceGridCreateWaveRPC", nullptr, false},
      {"WaveFenceGridCreateWaveRPC", sweep, false},  {"WaveFenceGridCreateWaveRPC", grid, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveSweep2StartWaveRPC", sweep, {});
  deliver("WaveSweep2CreateWaveRPC", sweep, {});
  deliver("WaveFenceGridStartWaveRPC", grid, {});
  deliver("WaveFenceGridCreateWaveRPC", grid, {});
  EXPECT_EQ(onClient(sweep)->starts, 1);
  EXPECT_EQ(onClient(sweep)->scripts, 1);
  EXPECT_EQ(onClient(grid)->starts, 1);
  EXPECT_EQ(onClient(grid)->scripts, 1);
  EXPECT_EQ(calls(), 4) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
