// The own messages of the feather belt and ambush waves: registered under their fixed ids, each
// runs on every peer and no client may send it, carrying nothing but its target. A start or a
// script that a client sends, that names an object of another class (the other feather wave
// too) or none, is dropped with one warning and runs nothing; the honest ones from the server
// run on the client.
#include <gtest/gtest.h>

#include <vector>

#include "FeatherWavesProbes.h"
#include "WaveMessageChecks.h"

using wavetest::FeatherAmbushProbe;
using wavetest::FeatherBeltProbe;

TEST(FeatherWavesMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveFeatherBeltStartWaveRPC", 0x52d80f8au},
                                        {"WaveFeatherBeltCreateWaveRPC", 0x8dc8bce3u},
                                        {"WaveFeatherAmbushStartWaveRPC", 0xe8ed0da3u},
                                        {"WaveFeatherAmbushCreateWaveRPC", 0xfac3c99cu}});
  wavetest::expectWaveClasses({{"WaveFeatherBelt", 0x506500d9u}, {"WaveFeatherAmbush", 0xfbdece32u}});
}

namespace {

class FeatherWavesHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    belt = new FeatherBeltProbe();
    server.registerObject(belt);
    ambush = new FeatherAmbushProbe();
    server.registerObject(ambush);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return belt->starts + belt->scripts + ambush->starts + ambush->scripts + onClient(belt)->starts +
           onClient(belt)->scripts + onClient(ambush)->starts + onClient(ambush)->scripts;
  }
  FeatherBeltProbe* belt = nullptr;
  FeatherAmbushProbe* ambush = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(FeatherWavesHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveFeatherBeltStartWaveRPC", thing, false},     {"WaveFeatherBeltStartWaveRPC", nullptr, false},
      {"WaveFeatherBeltStartWaveRPC", ambush, false},    {"WaveFeatherBeltStartWaveRPC", belt, true},
      {"WaveFeatherBeltCreateWaveRPC", thing, false},    {"WaveFeatherBeltCreateWaveRPC", nullptr, false},
      {"WaveFeatherBeltCreateWaveRPC", ambush, false},   {"WaveFeatherBeltCreateWaveRPC", belt, true},
      {"WaveFeatherAmbushStartWaveRPC", thing, false},   {"WaveFeatherAmbushStartWaveRPC", nullptr, false},
      {"WaveFeatherAmbushStartWaveRPC", belt, false},    {"WaveFeatherAmbushStartWaveRPC", ambush, true},
      {"WaveFeatherAmbushCreateWaveRPC", thing, false},  {"WaveFeatherAmbushCreateWaveRPC", nullptr, false},
      {"WaveFeatherAmbushCreateWaveRPC", belt, false},   {"WaveFeatherAmbushCreateWaveRPC", ambush, true},
      {"FeatherSetMotionRPC", belt, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveFeatherBeltStartWaveRPC", belt, {});
  deliver("WaveFeatherBeltCreateWaveRPC", belt, {});
  deliver("WaveFeatherAmbushStartWaveRPC", ambush, {});
  deliver("WaveFeatherAmbushCreateWaveRPC", ambush, {});
  EXPECT_EQ(onClient(belt)->starts, 1);
  EXPECT_EQ(onClient(belt)->scripts, 1);
  EXPECT_EQ(onClient(ambush)->starts, 1);
  EXPECT_EQ(onClient(ambush)->scripts, 1);
  EXPECT_EQ(calls(), 4) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
