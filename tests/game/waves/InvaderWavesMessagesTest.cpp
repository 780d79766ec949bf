// The invader waves' own messages: registered under their names' hashes, each runs on every
// peer and no client may send it, carrying nothing but its target; the formation wave keeps the
// base's start. A start or script that a client sends, that names an object of another class
// (another invader wave too) or none, is dropped with one warning and runs nothing; the honest
// one from the server runs on the client.
#include <gtest/gtest.h>

#include <vector>

#include "InvaderWavesProbes.h"
#include "WaveMessageChecks.h"

using wavetest::FlyByProbe;
using wavetest::InvaderCrossingProbe;
using wavetest::InvaderWaveCalls;
using wavetest::RodeviziProbe;

TEST(InvaderWavesMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveRodeviziCreateWaveRPC", 0x82472aabu},
                                        {"WaveInvaderFlyByStartWaveRPC", 0xa3084f08u},
                                        {"WaveInvaderFlyByCreateWaveRPC", 0x370f14ceu},
                                        {"WaveInvaderCrossingStartWaveRPC", 0x273e760au},
                                        {"WaveInvaderCrossingCreateWaveRPC", 0x420a1c10u}});
  wavetest::expectWaveClasses({{"WaveRodevizi", 0xfb0d793fu},
                               {"WaveInvaderFlyBy", 0x9f082e82u},
                               {"WaveInvaderCrossing", 0xb0c24284u}});
  wavetest::expectBaseStart({"WaveRodevizi"});
}

namespace {

class InvaderWavesHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    rodevizi = new RodeviziProbe();
    server.registerObject(rodevizi);
    flyBy = new FlyByProbe();
    server.registerObject(flyBy);
    crossing = new InvaderCrossingProbe();
    server.registerObject(crossing);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  // What any of the waves was asked for, on the server or the client.
  int calls() override {
    int n = 0;
    for (InvaderWaveCalls* w : std::vector<InvaderWaveCalls*>{rodevizi, flyBy, crossing, onClient(rodevizi),
                                                              onClient(flyBy), onClient(crossing)})
      n += w->starts + w->scripts;
    return n;
  }
  RodeviziProbe* rodevizi = nullptr;
  FlyByProbe* flyBy = nullptr;
  InvaderCrossingProbe* crossing = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(InvaderWavesHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveRodeviziCreateWaveRPC", thing, false},          {"WaveRodeviziCreateWaveRPC", nullptr, false},
      {"WaveRodeviziCreateWaveRPC", flyBy, false},          {"WaveRodeviziCreateWaveRPC", rodevizi, true},
      {"WaveInvaderFlyByStartWaveRPC", crossing, false},    {"WaveInvaderFlyByStartWaveRPC", nullptr, false},
      {"WaveInvaderFlyByStartWaveRPC", flyBy, true},        {"WaveInvaderFlyByCreateWaveRPC", rodevizi, false},
      {"WaveInvaderFlyByCreateWaveRPC", thing, false},      {"WaveInvaderFlyByCreateWaveRPC", flyBy, true},
      {"WaveInvaderCrossingStartWaveRPC", flyBy, false},    {"WaveInvaderCrossingStartWaveRPC", thing, false},
      {"WaveInvaderCrossingStartWaveRPC", crossing, true},  {"WaveInvaderCrossingCreateWaveRPC", nullptr, false},
      {"WaveInvaderCrossingCreateWaveRPC", rodevizi, false}, {"WaveInvaderCrossingCreateWaveRPC", crossing, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveRodeviziCreateWaveRPC", rodevizi, {});
  deliver("WaveInvaderFlyByStartWaveRPC", flyBy, {});
  deliver("WaveInvaderFlyByCreateWaveRPC", flyBy, {});
  deliver("WaveInvaderCrossingStartWaveRPC", crossing, {});
  deliver("WaveInvaderCrossingCreateWaveRPC", crossing, {});
  EXPECT_EQ(onClient(rodevizi)->scripts, 1);
  EXPECT_EQ(onClient(flyBy)->starts, 1);
  EXPECT_EQ(onClient(flyBy)->scripts, 1);
  EXPECT_EQ(onClient(crossing)->starts, 1);
  EXPECT_EQ(onClient(crossing)->scripts, 1);
  EXPECT_EQ(calls(), 5) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
