#pragma once
// The three clocks a drawing benchmark reads, summed over the measured parts of its frames: the
// main thread's CPU time, the process's (the software renderer fills on threads of its own) and
// the time that passed.
#include <benchmark/benchmark.h>

#include <time.h>

namespace barequads {

// Milliseconds of one clock.
inline double clockMs(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct FrameClocks {
  double thread = 0, process = 0, wall = 0;
  int frames = 0;
  // One measured part: from its making to its end.
  struct Lap {
    FrameClocks& sum;
    double thread = clockMs(CLOCK_THREAD_CPUTIME_ID), process = clockMs(CLOCK_PROCESS_CPUTIME_ID),
           wall = clockMs(CLOCK_MONOTONIC);
    ~Lap() {
      sum.thread += clockMs(CLOCK_THREAD_CPUTIME_ID) - thread;
      sum.process += clockMs(CLOCK_PROCESS_CPUTIME_ID) - process;
      sum.wall += clockMs(CLOCK_MONOTONIC) - wall;
      ++sum.frames;
    }
  };
  FrameClocks perFrame() const {
    const double n = frames > 0 ? frames : 1;
    return FrameClocks{thread / n, process / n, wall / n, 1};
  }
  void report(benchmark::State& state) const {
    const FrameClocks f = perFrame();
    state.counters["threadCpuMs"] = f.thread;
    state.counters["processCpuMs"] = f.process;
    state.counters["wallMs"] = f.wall;
  }
  // This frame's figures as ratios to a reference's, one a clock.
  void reportRatios(benchmark::State& state, const FrameClocks& reference) const {
    const FrameClocks f = perFrame(), r = reference.perFrame();
    state.counters["threadCpuRatio"] = f.thread / r.thread;
    state.counters["processCpuRatio"] = f.process / r.process;
    state.counters["wallRatio"] = f.wall / r.wall;
  }
};

// The main thread's CPU time of an engine's frame by phase, summed over the frames timed: the
// game's tick (every role's simulation), building the draw list (the scene's walk, its draws
// gathered by the device), handing it to GL (the gathered batches sent, with the driver's work
// on them on this thread) and the rest (the clear, the present and the wait for the fill).
struct FramePhases {
  double tick = 0, build = 0, hand = 0;
  // The phases a frame, the rest being what the main thread spent beside them of the whole.
  void report(benchmark::State& state, const FrameClocks& whole) const {
    const double n = whole.frames > 0 ? whole.frames : 1;
    state.counters["phaseTickMs"] = tick / n;
    state.counters["phaseBuildMs"] = build / n;
    state.counters["phaseHandMs"] = hand / n;
    state.counters["phaseRestMs"] = (whole.thread - tick - build - hand) / n;
  }
};

}  // namespace barequads
