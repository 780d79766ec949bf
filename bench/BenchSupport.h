#pragma once
// What the drawing benchmarks share: the windowed 800 x 600 display they draw on, and a main
// that runs them headless (the offscreen video and dummy audio drivers unless chosen otherwise).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/media/GraphicsSettings.h"

inline GraphicsSettings benchDisplaySettings() {
  GraphicsSettings s;
  s.bFullScreen = false;
  s.screenWidth = 800;
  s.screenHeight = 600;
  return s;
}

#define BVM_HEADLESS_BENCHMARK_MAIN()                \
  int main(int argc, char** argv) {                  \
    setenv("SDL_VIDEODRIVER", "offscreen", 0);       \
    setenv("SDL_AUDIODRIVER", "dummy", 0);           \
    benchmark::Initialize(&argc, argv);              \
    benchmark::RunSpecifiedBenchmarks();             \
    benchmark::Shutdown();                           \
    return 0;                                        \
  }
