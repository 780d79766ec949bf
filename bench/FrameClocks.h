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

}  // namespace barequads
