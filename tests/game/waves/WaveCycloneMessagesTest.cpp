// The cyclone wave's own message: registered under its name's hash, running on every peer, no
// client's to send and carrying nothing but its target; the wave keeps the base's start. A
// script that a client sends, that names an object of another class (another wave too) or
// none, is dropped with one warning and runs nothing; the honest one from the server runs on
// the client.
#include <gtest/gtest.h>

#include "CycloneProbe.h"
#include "FortificationProbe.h"
#include "WaveMessageChecks.h"

using wavetest::CycloneProbe;
using wavetest::FortificationProbe;

TEST(WaveCycloneMessages, OwnMessageIsRegisteredUnderItsIdAndCarriesOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveCycloneCreateWaveRPC"}});
  wavetest::expectWaveClasses({{"WaveCyclone"}});
  wavetest::expectBaseStart({"WaveCyclone"});
}

namespace {

class CycloneHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    cyclone = new CycloneProbe();
    server.registerObject(cyclone);
    fortification = new FortificationProbe();
    server.registerObject(fortification);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return cyclone->scripts + fortification->scripts + onClient(cyclone)->scripts + onClient(fortification)->scripts;
  }
  CycloneProbe* cyclone = nullptr;
  FortificationProbe* fortification = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(CycloneHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveCycloneCreateWaveRPC", thing, false},
      {"WaveCycloneCreateWaveRPC", nullptr, false},
      {"WaveCycloneCreateWaveRPC", fortification, false},
      {"WaveCycloneCreateWaveRPC", cyclone, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveCycloneCreateWaveRPC", cyclone, {});
  EXPECT_EQ(onClient(cyclone)->scripts, 1);
  EXPECT_EQ(calls(), 1) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
