// Waves 46 ("Viruvor Fractals") and 47 ("Fenced In") played in order by the scripted pilots on a
// server and two clients, for two seeds of the replicated generator: the ships steer under the
// nearest enemy and fire their machine guns at the fractal's chickens and bomb, then at the
// fenced rings one after another; a wave not won in its time is ended with F8, and the test
// names it. After each wave the peers hold the same objects, poses, scores, view angles and
// generators.
#include <gtest/gtest.h>

#include "PilotRun.h"
#include "WaveField.h"
#include "game/waves/classic/WaveRecursiveSquare.h"
#include "game/waves/fences/WaveSurroundFences.h"

using wavetest::WaveField;

namespace {

void playFortySixAndFortySeven(uint32_t seed) {
  wavetest::PilotRun run(seed);
  WaveField& f = run.f;
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    int required;  // at least: the pilots that bail out of the UFOs' wrecks come on top
  } waves[] = {{46, WaveRecursiveSquare::staticRuntimeClass(), 64 + 1},
               {47, WaveSurroundFences::staticRuntimeClass(), 20 + 19}};  // members and fences
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    ASSERT_NO_FATAL_FAILURE(run.start(w.wave, w.cls, 0));
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(120.0));
    EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.required);
    ASSERT_NO_FATAL_FAILURE(run.settle(30.0, true));
    run.expectPeersAlike();
  }
}

}  // namespace

TEST(FractalsFencedInPilot, PlaysFortySixAndFortySevenInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0046u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playFortySixAndFortySeven(seed);
  }
}
