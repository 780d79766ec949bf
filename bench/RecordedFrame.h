#pragma once
// The drawing half of a game-frame benchmark and its reference. The drawing benchmark records
// its first frame as GL receives it (every quad with its texture, filter, blending and
// combiner), then times the host client's drawing of each frame after its simulation, which is
// left out; the bare benchmark replays that record through bare SDL and GL, refuses to run
// unless both pictures agree, and reports the drawing's ratio to it in the main thread's CPU
// time, the process's CPU time and the time that passed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BareQuadLoop.h"
#include "BareReplayLoop.h"
#include "FrameClocks.h"
#include "engine/media/OxaGraphics.h"

namespace barequads {

// What the drawing measured and recorded, for the bare loop that follows it.
struct RecordedFrame {
  int quads = 0;
  int litPixels = 0;
  std::vector<uint32_t> picture;  // BGRA rows from the top
  IDirect3DDevice8::DebugCapture capture;
  FrameClocks drawing;
};

// Pixels whose colour differs between two pictures of one size.
inline int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n;
}

// The drawing benchmark over a game with frame() (its simulation, untimed) and draw(picture).
// False (the benchmark skipped) if the first frame lights no pixel.
template <typename Game>
bool measureDrawing(benchmark::State& state, Game& game, RecordedFrame& recorded) {
  IDirect3DDevice8* device = game.graphics()->dxDevice;
  recorded.capture = IDirect3DDevice8::DebugCapture();
  device->debugCapture = &recorded.capture;
  const uint64_t drawsBefore = device->debugDrawCalls;
  game.draw(&recorded.picture);
  device->debugCapture = nullptr;
  recorded.quads = int(device->debugDrawCalls - drawsBefore);
  recorded.litPixels = litPixels(recorded.picture);
  if (recorded.litPixels == 0) {
    state.SkipWithError("no pixel is lit: the figure would measure submission only");
    return false;
  }
  const uint64_t draws = device->debugDrawCalls, batches = device->debugBatchesDrawn;
  const uint64_t texels = device->debugTexelsUploaded;
  FrameClocks clocks;
  for (auto _ : state) {
    state.PauseTiming();
    game.frame();
    state.ResumeTiming();
    FrameClocks::Lap lap{clocks};
    game.draw(nullptr);
  }
  recorded.drawing = clocks;
  const double n = double(state.iterations());
  state.counters["quadsPerFrame"] = double(device->debugDrawCalls - draws) / n;
  state.counters["glDrawsPerFrame"] = double(device->debugBatchesDrawn - batches) / n;
  state.counters["texelsUploadedPerFrame"] = double(device->debugTexelsUploaded - texels) / n;
  state.counters["litPixels"] = recorded.litPixels;
  clocks.report(state);
  return true;
}

// The bare benchmark: the recorded frame drawn again through bare GL.
inline void measureBareReplay(benchmark::State& state, const RecordedFrame& recorded) {
  const IDirect3DDevice8::DebugCapture& capture = recorded.capture;
  if (recorded.quads == 0 || capture.draws.empty()) {
    state.SkipWithError("runs after the drawing benchmark, which records the frame it drew");
    return;
  }
  if (capture.bOther || int(capture.draws.size()) != recorded.quads) {
    state.SkipWithError("the engine's frame drew more than the gathered quads the record holds");
    return;
  }
  BareReplayLoop loop(capture, SCREEN_W, SCREEN_H);
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  std::vector<uint32_t> picture;
  loop.drawFrame(&picture);
  // Edge pixels may round either way between the two pipelines; more than that is another picture.
  const int differing = differingPixels(picture, recorded.picture);
  if (differing > recorded.litPixels / 100) {
    state.SkipWithError("the bare loop's picture is not the engine's");
    return;
  }
  FrameClocks clocks;
  for (auto _ : state) {
    FrameClocks::Lap lap{clocks};
    loop.drawFrame(nullptr);
  }
  state.counters["quadsPerFrame"] = loop.quads();
  state.counters["glDrawsPerFrame"] = loop.glDraws();
  state.counters["litPixels"] = litPixels(picture);
  state.counters["differingPixels"] = differing;
  clocks.report(state);
  recorded.drawing.reportRatios(state, clocks);
}

}  // namespace barequads
