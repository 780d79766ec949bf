// Wave 4 in real play, as one player has it: a server and the host's own client in one process
// over the emulated link, on the generated data set, the pilot weaving across the lower field
// and firing from the start, so enemies die in their explosions and smoke. From the end of the
// wave's quiet opening, ten seconds of frames are timed whole (the simulation, then the picture drawn through the
// engine's device, presented and filled) at 800 x 600 and at 1024 x 768, each beside the bare
// SDL and GL loop that replays the very frames timed: every quad, off the screen or on, with
// its own texture, filter, blending and combiner, in the same order (it refuses to run unless
// the pictures agree). Both report the main thread's CPU time (the CPU column), the process's
// (the software renderer fills on threads of its own), the time that passed and the fragments
// shaded, each a frame; the bare loop also the engine's ratio to it in each clock. Runs
// headless (the offscreen video driver and the dummy audio output unless chosen otherwise);
// the larger size needs a larger desktop than the offscreen driver's, e.g. an X server (Xvfb)
// of 1280 x 1024 with SDL_VIDEODRIVER=x11 (bench/interleaved.py --xvfb starts one).
#include "BenchSupport.h"
#include "RecordedFrame.h"
#include "WaveSession.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t WAVE = 4;
// Seconds of play before the timed frames: the first enemies are about to come under fire.
constexpr double OPENING = 5.5;
// Ten seconds of play: bursts of explosions and smoke and the calmer stretches between them.
constexpr int FRAMES = 1000;

barequads::RecordedFrames recorded;

void BM_Wave4Frame(benchmark::State& state) {
  RealPlay game("wave4", WAVE, OPENING, int(state.range(0)), int(state.range(1)));
  measureRealPlay(state, game, recorded);
}

void BM_Wave4BareGL(benchmark::State& state) { barequads::measureBareReplay(state, recorded); }

// Each size's bare loop right after its frames, which it replays.
BENCHMARK(BM_Wave4Frame)->Args({800, 600})->Unit(benchmark::kMillisecond)->Iterations(FRAMES);
BENCHMARK(BM_Wave4BareGL)->Args({800, 600})->Unit(benchmark::kMillisecond)->Iterations(FRAMES);
BENCHMARK(BM_Wave4Frame)->Args({1024, 768})->Unit(benchmark::kMillisecond)->Iterations(FRAMES);
BENCHMARK(BM_Wave4BareGL)->Args({1024, 768})->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
