#pragma once
// What the drawing benchmarks share: the windowed display they draw on (800 x 600 unless a
// benchmark asks for another size), the picture
// the device drew, and a main that runs them headless (the offscreen video and dummy audio
// drivers unless chosen otherwise).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/GraphicsSettings.h"
#include "engine/media/OxaGraphics.h"

inline GraphicsSettings benchDisplaySettings(int width = 800, int height = 600) {
  GraphicsSettings s;
  s.bFullScreen = false;
  s.screenWidth = width;
  s.screenHeight = height;
  return s;
}

// The scene the device drew, as BGRA rows from the top (empty if it cannot be read), before it
// is presented.
inline void readEnginePicture(OxaGraphics* g, std::vector<uint32_t>* picture) {
  const D3DPRESENT_PARAMETERS& p = g->dxDevice->getPresentParameters();
  picture->assign(size_t(p.BackBufferWidth) * p.BackBufferHeight, 0);
  if (!g->dxDevice->readBackBuffer(reinterpret_cast<BYTE*>(picture->data()), int(p.BackBufferWidth) * 4))
    picture->clear();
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
