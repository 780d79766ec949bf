// The fortification wave's own message: registered under its fixed id, running on every peer,
// no client's to send and carrying nothing but its target; the wave keeps the base's start. A
// script that a client sends, that names an object of another class (another wave too) or
// none, is dropped with one warning and runs nothing; the honest one from the server runs on
// the client.
#include <gtest/gtest.h>

#include "FortificationProbe.h"
#include "InterleavedRouletteProbes.h"
#include "WaveMessageChecks.h"

using wavetest::FortificationProbe;
using wavetest::RouletteProbe;

TEST(WaveFortificationMessages, OwnMessageIsRegisteredUnderItsIdAndCarriesOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveFortificationCreateWaveRPC", 0x13349f2eu}});
  wavetest::expectWaveClasses({{"WaveFortification", 0xbafa8b04u}});
  wavetest::expectBaseStart({"WaveFortification"});
}

namespace {

class FortificationHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    fortification = new FortificationProbe();
    server.registerObject(fortification);
    roulette = new RouletteProbe();
    server.registerObject(roulette);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return fortification->scripts + roulette->scripts + roulette->starts + onClient(fortification)->scripts +
           onClient(roulette)->scripts + onClient(roulette)->starts;
  }
  FortificationProbe* fortification = nullptr;
  RouletteProbe* roulette = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(FortificationHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveFortificationCreateWaveRPC", thing, false},
      {"WaveFortificationCreateWaveRPC", nullptr, false},
      {"WaveFortificationCreateWaveRPC", roulette, false},
      {"WaveFortificationCreateWaveRPC", fortification, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveFortificationCreateWaveRPC", fortification, {});
  EXPECT_EQ(onClient(fortification)->scripts, 1);
  EXPECT_EQ(calls(), 1) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
