// The bundle wave's own messages: registered, each runs on every peer and no client may send
// it, carrying nothing but its target. A start or script that a client sends, that names an
// object of another class (another wave too) or none, is dropped with one warning and runs
// nothing: the later form's start is seen in the zoom it widens, the script in the probe's
// count. The honest ones from the server run on the client.
#include <gtest/gtest.h>

#include <memory>

#include "BundleProbe.h"
#include "RoundaboutWeakestLinkProbes.h"
#include "WaveMessageChecks.h"

using wavetest::BundleProbe;
using wavetest::CircularProbe;

TEST(WaveRecursiveBallMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveRecursiveBallStartWaveRPC", "WaveRecursiveBallCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveRecursiveBall"});
  RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(hashClassName("WaveRecursiveBall"));
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<BasicLink> made(rc->createObject());
  auto* wave = dynamic_cast<WaveRecursiveBall*>(made.get());
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(wave->bKillBonus) << "the factory's wave offers the clean sweep too";
}

namespace {

class WaveRecursiveBallHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    // The later form, whose start widens the zoom.
    bundle = new BundleProbe();
    bundle->variant = 1;
    server.registerObject(bundle);
    circular = new CircularProbe();
    server.registerObject(circular);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  // What either wave was asked for, on the server or the client: scripts, rings and widened
  // views.
  int calls() override {
    int n = 0;
    for (BundleProbe* w : {bundle, onClient(bundle)})
      n += w->scripts + int(w->strips.size()) + (w->zoom != 1.0f ? 1 : 0);
    for (CircularProbe* w : {circular, onClient(circular)}) n += w->scripts + int(w->strips.size());
    return n;
  }
  BundleProbe* bundle = nullptr;
  CircularProbe* circular = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(WaveRecursiveBallHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  ASSERT_EQ(onClient(bundle)->variant, 1);
  expectDropped({
      {"WaveRecursiveBallStartWaveRPC", thing, false},     {"WaveRecursiveBallStartWaveRPC", nullptr, false},
      {"WaveRecursiveBallStartWaveRPC", circular, false},  {"WaveRecursiveBallStartWaveRPC", bundle, true},
      {"WaveRecursiveBallCreateWaveRPC", thing, false},    {"WaveRecursiveBallCreateWaveRPC", nullptr, false},
      {"WaveRecursiveBallCreateWaveRPC", circular, false}, {"WaveRecursiveBallCreateWaveRPC", bundle, true},
  });
  // The honest calls from the server: the later form's wide view and no ring, then the script.
  const int before = env.countInLog("WARNING: ");
  deliver("WaveRecursiveBallStartWaveRPC", bundle, {});
  EXPECT_FLOAT_EQ(onClient(bundle)->zoom, 1.5f);
  EXPECT_TRUE(onClient(bundle)->strips.empty());
  deliver("WaveRecursiveBallCreateWaveRPC", bundle, {});
  EXPECT_EQ(onClient(bundle)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
  EXPECT_EQ(bundle->scripts, 0) << "the server's copy was not asked";
}
