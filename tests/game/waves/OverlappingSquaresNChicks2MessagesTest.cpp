// The own messages of waves 102 and 105: registered under their names' ids, each runs on every
// peer and no client may send it, carrying nothing but its target. A start or a script that a
// client sends, that names an object of another class (the other wave too) or none, is dropped
// with one warning and runs nothing; the honest ones from the server run on the client.
#include <gtest/gtest.h>

#include "WaveMessageChecks.h"
#include "game/waves/WaveOverlappingSquares.h"
#include "game/waves/WaveViruvorsNChicks2.h"

namespace wavetest {

using OverlappingSquaresProbe = CountingProbe<WaveOverlappingSquares, 0x7e57d102u>;
using CrowdedChicksProbe = CountingProbe<WaveViruvorsNChicks2, 0x7e57d105u>;

}  // namespace wavetest

using wavetest::CrowdedChicksProbe;
using wavetest::OverlappingSquaresProbe;

TEST(OverlappingSquaresNChicks2Messages, OwnStartAndScriptMessagesAreRegistered) {
  wavetest::expectOwnLifecycleMessages({"WaveOverlappingSquaresStartWaveRPC", "WaveOverlappingSquaresCreateWaveRPC",
                                        "WaveViruvorsNChicks2StartWaveRPC", "WaveViruvorsNChicks2CreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveOverlappingSquares", "WaveViruvorsNChicks2"});
}

namespace {

class OverlappingSquaresNChicks2HostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    squares = new OverlappingSquaresProbe();
    server.registerObject(squares);
    crowd = new CrowdedChicksProbe();
    server.registerObject(crowd);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return squares->starts + squares->scripts + crowd->starts + crowd->scripts + onClient(squares)->starts +
           onClient(squares)->scripts + onClient(crowd)->starts + onClient(crowd)->scripts;
  }
  OverlappingSquaresProbe* squares = nullptr;
  CrowdedChicksProbe* crowd = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(OverlappingSquaresNChicks2HostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveOverlappingSquaresStartWaveRPC", thing, false},  {"WaveOverlappingSquaresStartWaveRPC", nullptr, false},
      {"WaveOverlappingSquaresStartWaveRPC", crowd, false},  {"WaveOverlappingSquaresStartWaveRPC", squares, true},
      {"WaveOverlappingSquaresCreateWaveRPC", thing, false}, {"WaveOverlappingSquaresCreateWaveRPC", nullptr, false},
      {"WaveOverlappingSquaresCreateWaveRPC", crowd, false}, {"WaveOverlappingSquaresCreateWaveRPC", squares, true},
      {"WaveViruvorsNChicks2StartWaveRPC", thing, false},    {"WaveViruvorsNChicks2StartWaveRPC", nullptr, false},
      {"WaveViruvorsNChicks2StartWaveRPC", squares, false},  {"WaveViruvorsNChicks2StartWaveRPC", crowd, true},
      {"WaveViruvorsNChicks2CreateWaveRPC", thing, false},   {"WaveViruvorsNChicks2CreateWaveRPC", nullptr, false},
      {"WaveViruvorsNChicks2CreateWaveRPC", squares, false}, {"WaveViruvorsNChicks2CreateWaveRPC", crowd, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveOverlappingSquaresStartWaveRPC", squares, {});
  deliver("WaveOverlappingSquaresCreateWaveRPC", squares, {});
  deliver("WaveViruvorsNChicks2StartWaveRPC", crowd, {});
  deliver("WaveViruvorsNChicks2CreateWaveRPC", crowd, {});
  EXPECT_EQ(onClient(squares)->starts, 1);
  EXPECT_EQ(onClient(squares)->scripts, 1);
  EXPECT_EQ(onClient(crowd)->starts, 1);
  EXPECT_EQ(onClient(crowd)->scripts, 1);
  EXPECT_EQ(calls(), 4) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
