// The own script messages of the chick-loop, eggshell-field and crossing waves: registered under
// their ids (the latter two fixed), each runs on every peer and no client may send it, carrying
// nothing but its target; the three keep the base's start. A script that a client sends, or
// that names an object of another class (another of these waves too) or none, is dropped with
// one warning and runs nothing; the honest one from the server runs on the client.
#include <gtest/gtest.h>

#include <vector>

#include "CombShellsCrossingProbes.h"
#include "WaveMessageChecks.h"

using wavetest::CombProbe;
using wavetest::CrossingProbe;
using wavetest::EggshellsProbe;
using wavetest::WaveCalls;

TEST(CombShellsCrossingMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveClassicCombCreateWaveRPC",
                                        {"WaveEggshellsCreateWaveRPC", 0x503990dbu},
                                        {"WaveEnemyCrossingCreateWaveRPC", 0xd9fe4123u}});
  wavetest::expectWaveClasses(
      {"WaveClassicComb", {"WaveEggshells", 0x16f368d1u}, {"WaveEnemyCrossing", 0x257f2419u}});
  wavetest::expectBaseStart({"WaveClassicComb", "WaveEggshells", "WaveEnemyCrossing"});
}

namespace {

class CombShellsCrossingHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    comb = new CombProbe();
    server.registerObject(comb);
    shells = new EggshellsProbe();
    server.registerObject(shells);
    crossing = new CrossingProbe();
    server.registerObject(crossing);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  // The scripts any of the waves was asked for, on the server or the client.
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{comb, shells, crossing, onClient(comb), onClient(shells),
                                                onClient(crossing)})
      n += w->scripts;
    return n;
  }
  CombProbe* comb = nullptr;
  EggshellsProbe* shells = nullptr;
  CrossingProbe* crossing = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(CombShellsCrossingHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveClassicCombCreateWaveRPC", thing, false},        {"WaveClassicCombCreateWaveRPC", nullptr, false},
      {"WaveClassicCombCreateWaveRPC", shells, false},       {"WaveClassicCombCreateWaveRPC", comb, true},
      {"WaveEggshellsCreateWaveRPC", thing, false},          {"WaveEggshellsCreateWaveRPC", nullptr, false},
      {"WaveEggshellsCreateWaveRPC", crossing, false},       {"WaveEggshellsCreateWaveRPC", shells, true},
      {"WaveEnemyCrossingCreateWaveRPC", thing, false},      {"WaveEnemyCrossingCreateWaveRPC", nullptr, false},
      {"WaveEnemyCrossingCreateWaveRPC", comb, false},       {"WaveEnemyCrossingCreateWaveRPC", crossing, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicCombCreateWaveRPC", comb, {});
  deliver("WaveEggshellsCreateWaveRPC", shells, {});
  deliver("WaveEnemyCrossingCreateWaveRPC", crossing, {});
  EXPECT_EQ(onClient(comb)->scripts, 1);
  EXPECT_EQ(onClient(shells)->scripts, 1);
  EXPECT_EQ(onClient(crossing)->scripts, 1);
  EXPECT_EQ(calls(), 3) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
