// The own messages of the replacements and bullet-spray waves: registered, each runs on every
// peer and no client may send it, carrying nothing but its target; both keep the base's start.
// A script that a client sends, or that names an object of another class (the other wave too)
// or none, is dropped with one warning and runs nothing; the honest one from the server runs
// on the client.
#include <gtest/gtest.h>

#include <vector>

#include "SwoopSprayProbes.h"
#include "WaveMessageChecks.h"

using wavetest::SprayProbe;
using wavetest::SwoopProbe;
using wavetest::WaveCalls;

TEST(SwoopSprayMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveClassicSwoopCreateWaveRPC", "WaveBulletSprayCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveClassicSwoop", "WaveBulletSpray"});
  wavetest::expectWaveClasses({"WaveClassicSwoop", "WaveBulletSpray"});
}

namespace {

class SwoopSprayHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    swoop = new SwoopProbe();
    server.registerObject(swoop);
    spray = new SprayProbe();
    server.registerObject(spray);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{swoop, spray, onClient(swoop), onClient(spray)}) n += w->scripts;
    return n;
  }
  SwoopProbe* swoop = nullptr;
  SprayProbe* spray = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(SwoopSprayHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveClassicSwoopCreateWaveRPC", thing, false}, {"WaveClassicSwoopCreateWaveRPC", nullptr, false},
      {"WaveClassicSwoopCreateWaveRPC", spray, false}, {"WaveClassicSwoopCreateWaveRPC", swoop, true},
      {"WaveBulletSprayCreateWaveRPC", thing, false},  {"WaveBulletSprayCreateWaveRPC", nullptr, false},
      {"WaveBulletSprayCreateWaveRPC", swoop, false},  {"WaveBulletSprayCreateWaveRPC", spray, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicSwoopCreateWaveRPC", swoop, {});
  deliver("WaveBulletSprayCreateWaveRPC", spray, {});
  EXPECT_EQ(onClient(swoop)->scripts, 1);
  EXPECT_EQ(onClient(spray)->scripts, 1);
  EXPECT_EQ(calls(), 2) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
