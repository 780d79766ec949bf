// The own messages of the fractal and fenced-ring waves: registered, each runs on every peer and
// no client may send it, carrying nothing but its target; both keep the base's start. A script
// that a client sends, or that names an object of another class (the other wave too) or none,
// is dropped with one warning and runs nothing; the honest one from the server runs on the
// client.
#include <gtest/gtest.h>

#include <vector>

#include "FractalsFencedInProbes.h"
#include "WaveMessageChecks.h"

using wavetest::FencedInProbe;
using wavetest::FractalProbe;
using wavetest::WaveCalls;

TEST(FractalsFencedInMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveRecursiveSquareCreateWaveRPC", "WaveSurroundFencesCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveRecursiveSquare", "WaveSurroundFences"});
  wavetest::expectWaveClasses({"WaveRecursiveSquare", "WaveSurroundFences"});
}

namespace {

class FractalsFencedInHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    fractal = new FractalProbe();
    server.registerObject(fractal);
    fenced = new FencedInProbe();
    server.registerObject(fenced);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{fractal, fenced, onClient(fractal), onClient(fenced)}) n += w->scripts;
    return n;
  }
  FractalProbe* fractal = nullptr;
  FencedInProbe* fenced = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(FractalsFencedInHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveRecursiveSquareCreateWaveRPC", thing, false},  {"WaveRecursiveSquareCreateWaveRPC", nullptr, false},
      {"WaveRecursiveSquareCreateWaveRPC", fenced, false}, {"WaveRecursiveSquareCreateWaveRPC", fractal, true},
      {"WaveSurroundFencesCreateWaveRPC", thing, false},   {"WaveSurroundFencesCreateWaveRPC", nullptr, false},
      {"WaveSurroundFencesCreateWaveRPC", fractal, false}, {"WaveSurroundFencesCreateWaveRPC", fenced, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveRecursiveSquareCreateWaveRPC", fractal, {});
  deliver("WaveSurroundFencesCreateWaveRPC", fenced, {});
  EXPECT_EQ(onClient(fractal)->scripts, 1);
  EXPECT_EQ(onClient(fenced)->scripts, 1);
  EXPECT_EQ(calls(), 2) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
