// The own messages of the interleaved and roulette waves: registered under their fixed ids,
// each runs on every peer and no client may send it, carrying nothing but its target; the
// interleaved wave keeps the base's start. A start or a script that a client sends, that names
// an object of another class (the other wave too) or none, is dropped with one warning and runs
// nothing; the honest ones from the server run on the client.
#include <gtest/gtest.h>

#include "InterleavedRouletteProbes.h"
#include "WaveMessageChecks.h"

using wavetest::InterleavedProbe;
using wavetest::RouletteProbe;

TEST(InterleavedRouletteMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveClassicInterleavedCreateWaveRPC", 0x3c15e294u},
                                        {"WaveRouletteStartWaveRPC", 0xa770c30du},
                                        {"WaveRouletteCreateWaveRPC", 0xc8860973u}});
  wavetest::expectWaveClasses({{"WaveClassicInterleaved", 0xf2a12288u}, {"WaveRoulette", 0x232ab307u}});
  wavetest::expectBaseStart({"WaveClassicInterleaved"});
}

namespace {

class InterleavedRouletteHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    interleaved = new InterleavedProbe();
    server.registerObject(interleaved);
    roulette = new RouletteProbe();
    server.registerObject(roulette);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return interleaved->scripts + roulette->starts + roulette->scripts + onClient(interleaved)->scripts +
           onClient(roulette)->starts + onClient(roulette)->scripts;
  }
  InterleavedProbe* interleaved = nullptr;
  RouletteProbe* roulette = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(InterleavedRouletteHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveClassicInterleavedCreateWaveRPC", thing, false},
      {"WaveClassicInterleavedCreateWaveRPC", nullptr, false},
      {"WaveClassicInterleavedCreateWaveRPC", roulette, false},
      {"WaveClassicInterleavedCreateWaveRPC", interleaved, true},
      {"WaveRouletteStartWaveRPC", thing, false},
      {"WaveRouletteStartWaveRPC", nullptr, false},
      {"WaveRouletteStartWaveRPC", interleaved, false},
      {"WaveRouletteStartWaveRPC", roulette, true},
      {"WaveRouletteCreateWaveRPC", thing, false},
      {"WaveRouletteCreateWaveRPC", nullptr, false},
      {"WaveRouletteCreateWaveRPC", interleaved, false},
      {"WaveRouletteCreateWaveRPC", roulette, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicInterleavedCreateWaveRPC", interleaved, {});
  deliver("WaveRouletteStartWaveRPC", roulette, {});
  deliver("WaveRouletteCreateWaveRPC", roulette, {});
  EXPECT_EQ(onClient(interleaved)->scripts, 1);
  EXPECT_EQ(onClient(roulette)->starts, 1);
  EXPECT_EQ(onClient(roulette)->scripts, 1);
  EXPECT_EQ(calls(), 3) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
