// The busiest waves of the last three planets (102, 107, 111 and 112) in real play, as one
// player has them: a server and the host's own client in one process over the emulated link,
// on the generated data set, the pilot weaving across the lower field and firing from the
// start. From a few seconds into each wave's play, ten seconds of frames are timed whole (the
// simulation, then the picture drawn through the engine's device, presented and filled) at
// 800 x 600 and at 1024 x 768, each followed by two bare SDL and GL loops over the very frames
// timed:
//  - BM_BusiestWaveBareGL replays them, every quad with its own texture, filter, blending and
//    combiner in the same order, and refuses to run unless its pictures agree with the engine's:
//    the engine's ratio to it (processCpuRatio, threadCpuRatio) is what its batching saves;
//  - BM_BusiestWaveLeanGL fills the same fragments and keeps the same samples as a game of its
//    own on SDL and GL would (BareLeanLoop.h): the baseline. It reports the engine's ratio to it
//    in the process's CPU time (ratio_process; the software renderer fills on threads of its
//    own) and the main thread's (ratio_main).
// The frame benchmark reports its main thread by phase (phaseTickMs, phaseBuildMs, phaseHandMs,
// phaseRestMs: FramePhases in FrameClocks.h). Each reports the main thread's and the process's
// CPU time and the time that passed, a frame. Every wave and size runs in three rounds (--rounds=N
// for another count), one after the other, and the run ends with each figure's median and
// spread over the rounds and the machine's load, on the standard error. --frames=N times N
// frames instead of a thousand (a short run to count instructions under callgrind).
// Runs headless; the larger size needs a desktop larger than the offscreen driver's, e.g. an X
// server (Xvfb) of 1280 x 1024 with SDL_VIDEODRIVER=x11 (bench/interleaved.py --xvfb starts one).
#include "BenchSupport.h"
#include "RecordedFrame.h"
#include "WaveSession.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Ten seconds of play.
constexpr int FRAMES = 1000;
int frames = FRAMES;
constexpr int ROUNDS = 3;

barequads::RecordedFrames recorded;

// What the summary gives, in its order: the benchmark's counter and what it is.
struct Figure {
  const char* bench;
  const char* counter;
  const char* meaning;
};
constexpr Figure FIGURES[] = {
    {"Frame", "threadCpuMs", "engine: main thread ms a frame"},
    {"Frame", "phaseTickMs", "  the game's tick"},
    {"Frame", "phaseBuildMs", "  building the draw list"},
    {"Frame", "phaseHandMs", "  handing it to GL"},
    {"Frame", "phaseRestMs", "  the rest (clear, present, wait)"},
    {"Frame", "processCpuMs", "engine: process CPU ms a frame"},
    {"Frame", "glDrawsPerFrame", "engine: GL draws a frame"},
    {"LeanGL", "threadCpuMs", "lean loop: main thread ms a frame"},
    {"LeanGL", "processCpuMs", "lean loop: process CPU ms a frame"},
    {"LeanGL", "ratio_process", "engine / lean loop, process CPU"},
    {"LeanGL", "ratio_main", "engine / lean loop, main thread"},
    {"BareGL", "threadCpuMs", "replay: main thread ms a frame"},
    {"BareGL", "processCpuMs", "replay: process CPU ms a frame"},
    {"BareGL", "processCpuRatio", "engine / replay, process CPU"},
};

// Each figure's values over the rounds, for each wave and size.
using Case = std::tuple<int64_t, int64_t, int64_t>;
std::map<Case, std::map<std::string, std::vector<double>>> figures;
double leastLoad = 1e9, mostLoad = 0;

void noteLoad() {
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  leastLoad = std::min(leastLoad, load), mostLoad = std::max(mostLoad, load);
}

void keep(benchmark::State& state, const char* bench) {
  noteLoad();
  if (state.error_occurred()) return;
  const Case c{state.range(0), state.range(1), state.range(2)};
  for (const Figure& f : FIGURES) {
    if (std::strcmp(f.bench, bench) != 0) continue;
    auto it = state.counters.find(f.counter);
    if (it != state.counters.end()) figures[c][std::string(bench) + "/" + f.counter].push_back(it->second.value);
  }
}

void BM_BusiestWaveFrame(benchmark::State& state) {
  const auto wave = int32_t(state.range(0));
  RealPlay game("wave" + std::to_string(wave), wave, busiestOpeningOf(wave), int(state.range(1)), int(state.range(2)));
  measureRealPlay(state, game, recorded);
  keep(state, "Frame");
}

void BM_BusiestWaveBareGL(benchmark::State& state) {
  barequads::measureBareReplay(state, recorded);
  keep(state, "BareGL");
}

void BM_BusiestWaveLeanGL(benchmark::State& state) {
  barequads::measureBareLean(state, recorded);
  keep(state, "LeanGL");
}

// Each round takes every wave and size, each one's bare loops right after its frames, which
// they replay.
void registerRounds(int rounds) {
  for (int64_t round = 1; round <= rounds; ++round)
    for (int64_t wave : {102, 107, 111, 112})
      for (auto [width, height] : {std::pair<int64_t, int64_t>{800, 600}, {1024, 768}})
        for (auto [name, run] : {std::pair<const char*, void (*)(benchmark::State&)>{"BM_BusiestWaveFrame",
                                                                                    BM_BusiestWaveFrame},
                                 {"BM_BusiestWaveBareGL", BM_BusiestWaveBareGL},
                                 {"BM_BusiestWaveLeanGL", BM_BusiestWaveLeanGL}})
          benchmark::RegisterBenchmark(name, run)
              ->Args({wave, width, height, round})
              ->ArgNames({"wave", "width", "height", "round"})
              ->Unit(benchmark::kMillisecond)
              ->Iterations(frames);
}

// Every figure's median and spread (least to most) over the rounds run.
void printSummary() {
  if (figures.empty()) return;
  std::fprintf(stderr, "\nMedian [least to most] over the rounds; load average %.1f to %.1f\n", leastLoad, mostLoad);
  for (const auto& [c, values] : figures) {
    std::fprintf(stderr, "wave %lld, %lld x %lld:\n", (long long)std::get<0>(c), (long long)std::get<1>(c),
                 (long long)std::get<2>(c));
    for (const Figure& f : FIGURES) {
      auto it = values.find(std::string(f.bench) + "/" + f.counter);
      if (it == values.end()) continue;
      std::vector<double> v = it->second;
      std::sort(v.begin(), v.end());
      const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
      std::fprintf(stderr, "  %-36s %8.3f  [%.3f to %.3f]  (%zu rounds; %s %s)\n", f.meaning, median, v.front(),
                   v.back(), v.size(), f.bench, f.counter);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int rounds = ROUNDS;
  // --rounds=N and --frames=N are ours; the rest is the benchmark library's.
  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::max(1, std::atoi(argv[i] + 9));
    else argv[kept++] = argv[i];
  argc = kept;
  benchmark::Initialize(&argc, argv);
  registerRounds(rounds);
  noteLoad();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  return 0;
}
