// The busiest waves of the last three planets (102, 107, 111 and 112) in real play, as one
// player has them: a server and the host's own client in one process over the emulated link,
// on the generated data set, the pilot weaving across the lower field and firing from the
// start. From a few seconds into each wave's play, ten seconds of frames are timed whole (the
// simulation, then the picture drawn through the engine's device, presented and filled) at
// 800 x 600 and at 1024 x 768, each followed by two bare SDL and GL loops over the very frames
// timed:
//  - BM_BusiestWaveBareGL replays them, every quad with its own texture, filter, blending and
//    combiner in the same order, and refuses to run unless its pictures agree with the engine's;
//  - BM_BusiestWaveFillGL shades the same fragments and keeps the same samples in one draw a
//    frame (BareFillLoop.h): what the fill itself costs the driver. It reports the engine's
//    ratio to it in the process's CPU time (ratio_process; the software renderer fills on
//    threads of its own) and the main thread's (ratio_main), so one run gives the figure.
// Each reports the main thread's and the process's CPU time and the time that passed, a frame.
// Runs headless; the larger size needs a desktop larger than the offscreen driver's, e.g. an X
// server (Xvfb) of 1280 x 1024 with SDL_VIDEODRIVER=x11 (bench/interleaved.py --xvfb starts one).
#include "BenchSupport.h"
#include "RecordedFrame.h"
#include "WaveSession.h"
#include <benchmark/benchmark.h>

#include <string>

namespace {

// Ten seconds of play.
constexpr int FRAMES = 1000;

barequads::RecordedFrames recorded;

void BM_BusiestWaveFrame(benchmark::State& state) {
  const auto wave = int32_t(state.range(0));
  RealPlay game("wave" + std::to_string(wave), wave, busiestOpeningOf(wave), int(state.range(1)), int(state.range(2)));
  measureRealPlay(state, game, recorded);
}

void BM_BusiestWaveBareGL(benchmark::State& state) { barequads::measureBareReplay(state, recorded); }

void BM_BusiestWaveFillGL(benchmark::State& state) { barequads::measureBareFill(state, recorded); }

// Each wave's and size's bare loops right after its frames, which they replay.
[[maybe_unused]] const bool registered = [] {
  for (int64_t wave : {102, 107, 111, 112})
    for (auto [width, height] : {std::pair<int64_t, int64_t>{800, 600}, {1024, 768}}) {
      benchmark::RegisterBenchmark("BM_BusiestWaveFrame", BM_BusiestWaveFrame)
          ->Args({wave, width, height})
          ->Unit(benchmark::kMillisecond)
          ->Iterations(FRAMES);
      benchmark::RegisterBenchmark("BM_BusiestWaveBareGL", BM_BusiestWaveBareGL)
          ->Args({wave, width, height})
          ->Unit(benchmark::kMillisecond)
          ->Iterations(FRAMES);
      benchmark::RegisterBenchmark("BM_BusiestWaveFillGL", BM_BusiestWaveFillGL)
          ->Args({wave, width, height})
          ->Unit(benchmark::kMillisecond)
          ->Iterations(FRAMES);
    }
  return true;
}();

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
