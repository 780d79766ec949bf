// The own messages of the fence barrier and the pair square dance: registered under their
// ids (the barrier's fixed), each runs on every peer and no client may send it, carrying
// nothing but its target; the square dance keeps the base's start. A start or script that a
// client sends, or that names an object of another class (the other wave too) or none, is
// dropped with one warning and runs nothing; the honest ones from the server run on the
// client, the barrier's start showing its danger zone there.
#include <gtest/gtest.h>

#include <vector>

#include "WaveMessageChecks.h"
#include "WobbleSwimSweepProbes.h"
#include "game/waves/WaveClassic2x2B.h"
#include "game/waves/WaveFenceBarrier.h"

namespace wavetest {

class FenceBarrierProbe : public WaveFenceBarrier, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

class PairDanceProbe : public WaveClassic2x2B, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

RuntimeClass oxaClass_FenceBarrierProbe(RuntimeClass::hiddenName(0x7e574e42u), 0x7e574e42u,
                                        makeRegisteredObject<FenceBarrierProbe>, WaveFenceBarrier::staticRuntimeClass());
RuntimeClass oxaClass_PairDanceProbe(RuntimeClass::hiddenName(0x7e574e43u), 0x7e574e43u,
                                     makeRegisteredObject<PairDanceProbe>, WaveClassic2x2B::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(FenceBarrierProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(PairDanceProbe)

}  // namespace wavetest

using wavetest::FenceBarrierProbe;
using wavetest::PairDanceProbe;
using wavetest::WaveCalls;

TEST(FenceBarrierSquareDanceMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveFenceBarrierStartWaveRPC", 0xc6ea336cu},
                                        {"WaveFenceBarrierCreateWaveRPC", 0x0ae09c05u},
                                        "WaveClassic2x2BCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveClassic2x2B"});
  wavetest::expectWaveClasses({{"WaveFenceBarrier", 0x661324bbu}, "WaveClassic2x2B"});
}

namespace {

class FenceBarrierSquareDanceHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    barrier = new FenceBarrierProbe();
    server.registerObject(barrier);
    dance = new PairDanceProbe();
    server.registerObject(dance);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{barrier, dance, onClient(barrier), onClient(dance)})
      n += int(w->strips.size()) + w->scripts;
    return n;
  }
  FenceBarrierProbe* barrier = nullptr;
  PairDanceProbe* dance = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(FenceBarrierSquareDanceHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveFenceBarrierStartWaveRPC", thing, false},  {"WaveFenceBarrierStartWaveRPC", nullptr, false},
      {"WaveFenceBarrierStartWaveRPC", dance, false},  {"WaveFenceBarrierStartWaveRPC", barrier, true},
      {"WaveFenceBarrierCreateWaveRPC", thing, false}, {"WaveFenceBarrierCreateWaveRPC", nullptr, false},
      {"WaveFenceBarrierCreateWaveRPC", dance, false}, {"WaveFenceBarrierCreateWaveRPC", barrier, true},
      {"WaveClassic2x2BCreateWaveRPC", thing, false},  {"WaveClassic2x2BCreateWaveRPC", nullptr, false},
      {"WaveClassic2x2BCreateWaveRPC", barrier, false}, {"WaveClassic2x2BCreateWaveRPC", dance, true},
  });
  const int before = env.countInLog("WARNING: ");
  // The honest start: the danger zone round the barrier's band, on the client only.
  deliver("WaveFenceBarrierStartWaveRPC", barrier, {});
  EXPECT_TRUE(barrier->strips.empty());
  ASSERT_EQ(onClient(barrier)->strips.size(), 1u);
  const WaveCalls::Strip& ring = onClient(barrier)->strips[0];
  EXPECT_EQ(ring.x, 0.0f);
  EXPECT_FLOAT_EQ(ring.y, -240.0f);
  EXPECT_EQ(ring.z, 0.0f);
  EXPECT_EQ(ring.radius, 150.0f);
  EXPECT_FALSE(ring.bSafe) << "a danger zone";
  deliver("WaveFenceBarrierCreateWaveRPC", barrier, {});
  deliver("WaveClassic2x2BCreateWaveRPC", dance, {});
  EXPECT_EQ(onClient(barrier)->scripts, 1);
  EXPECT_EQ(onClient(dance)->scripts, 1);
  EXPECT_EQ(calls(), 3) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
