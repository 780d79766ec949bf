// The own messages of the shoot-and-scoot and vending-rows waves: registered under their names'
// ids, each runs on every peer and no client may send it, carrying nothing but its target; the
// vending rows keep the base's start. A start or a script that a client sends, that names an
// object of another class (the other wave too) or none, is dropped with one warning and runs
// nothing, and so is a beaming UFO's or a capped queue's construction sent to a wave; the
// honest ones from the server run on the client.
#include <gtest/gtest.h>

#include <vector>

#include "ShootScootVendingRowsProbes.h"
#include "WaveMessageChecks.h"

using wavetest::ShootAndScootProbe;
using wavetest::VendingRowsProbe;

TEST(ShootScootVendingRowsMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages(
      {"WaveShootAndScootStartWaveRPC", "WaveShootAndScootCreateWaveRPC", "WaveVendingRowsCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveVendingRows"});
  wavetest::expectWaveClasses({"WaveShootAndScoot", "WaveVendingRows"});
}

namespace {

class ShootScootVendingRowsHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    scoot = new ShootAndScootProbe();
    server.registerObject(scoot);
    rows = new VendingRowsProbe();
    server.registerObject(rows);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return scoot->starts + scoot->scripts + rows->starts + rows->scripts + onClient(scoot)->starts +
           onClient(scoot)->scripts + onClient(rows)->starts + onClient(rows)->scripts;
  }
  ShootAndScootProbe* scoot = nullptr;
  VendingRowsProbe* rows = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(ShootScootVendingRowsHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveShootAndScootStartWaveRPC", thing, false},  {"WaveShootAndScootStartWaveRPC", nullptr, false},
      {"WaveShootAndScootStartWaveRPC", rows, false},   {"WaveShootAndScootStartWaveRPC", scoot, true},
      {"WaveShootAndScootCreateWaveRPC", thing, false}, {"WaveShootAndScootCreateWaveRPC", nullptr, false},
      {"WaveShootAndScootCreateWaveRPC", rows, false},  {"WaveShootAndScootCreateWaveRPC", scoot, true},
      {"WaveVendingRowsCreateWaveRPC", thing, false},   {"WaveVendingRowsCreateWaveRPC", nullptr, false},
      {"WaveVendingRowsCreateWaveRPC", scoot, false},   {"WaveVendingRowsCreateWaveRPC", rows, true},
      {"UfoBeamerConstructRPC", scoot, false},          {"UfoBeamerConstructRPC", thing, true},
      {"EnemyGroupCappedQueueConstructRPC", rows, false}, {"EnemyGroupCappedQueueConstructRPC", rows, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveShootAndScootStartWaveRPC", scoot, {});
  deliver("WaveShootAndScootCreateWaveRPC", scoot, {});
  deliver("WaveVendingRowsCreateWaveRPC", rows, {});
  EXPECT_EQ(onClient(scoot)->starts, 1);
  EXPECT_EQ(onClient(scoot)->scripts, 1);
  EXPECT_EQ(onClient(rows)->scripts, 1);
  EXPECT_EQ(calls(), 3) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
