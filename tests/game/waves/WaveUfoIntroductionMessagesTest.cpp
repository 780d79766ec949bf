// The UFO introduction's own message: its script, registered, running on every peer, never a
// client's to send and carrying nothing but its target; the wave keeps the base's start. A
// script that a client sends, or that names an object of another class (another wave too) or
// none, is dropped with one warning and runs nothing; the honest one from the server runs once
// on the client.
#include <gtest/gtest.h>

#include <vector>

#include "RoundaboutWeakestLinkProbes.h"
#include "WaveMessageChecks.h"
#include "game/waves/WaveUfoIntroduction.h"

namespace wavetest {

class UfoIntroductionProbe : public WaveUfoIntroduction, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
};

RuntimeClass oxaClass_UfoIntroductionProbe(RuntimeClass::hiddenName(0x7e574ca4u), 0x7e574ca4u,
                                           makeRegisteredObject<UfoIntroductionProbe>,
                                           WaveUfoIntroduction::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(UfoIntroductionProbe)

}  // namespace wavetest

using wavetest::CircularProbe;
using wavetest::UfoIntroductionProbe;
using wavetest::WaveCalls;

TEST(WaveUfoIntroductionMessages, OwnScriptIsRegisteredAndCarriesOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveUfoIntroductionCreateWaveRPC"});
  EXPECT_EQ(RuntimeClassManager::getInstance()->findById(hashClassName("WaveUfoIntroductionStartWaveRPC")), nullptr)
      << "the base's start";
  wavetest::expectWaveClasses({"WaveUfoIntroduction"});
}

namespace {

class WaveUfoIntroductionHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    ufos = new UfoIntroductionProbe();
    server.registerObject(ufos);
    other = new CircularProbe();
    server.registerObject(other);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{ufos, other, onClient(ufos), onClient(other)})
      n += int(w->strips.size()) + w->scripts;
    return n;
  }
  UfoIntroductionProbe* ufos = nullptr;
  CircularProbe* other = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(WaveUfoIntroductionHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveUfoIntroductionCreateWaveRPC", thing, false},
      {"WaveUfoIntroductionCreateWaveRPC", nullptr, false},
      {"WaveUfoIntroductionCreateWaveRPC", other, false},
      {"WaveUfoIntroductionCreateWaveRPC", ufos, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveUfoIntroductionCreateWaveRPC", ufos, {});
  EXPECT_EQ(onClient(ufos)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
