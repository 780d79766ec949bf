#pragma once
// The game-frame benchmarks and their reference, shared by every one of them. The frame
// benchmark times whole frames of a game: its simulation and the host client's picture drawn,
// presented and waited for until GL has filled it, so the filling that a renderer does on
// threads of its own while the next simulation runs is inside the figure. Every timed frame is
// recorded as GL receives it (every quad with its texture, filter, blending and combiner), and
// so are an untimed frame before them and one after, whose pictures are read. The bare
// benchmark replays the very frames that were timed through bare SDL and GL, refuses to run
// unless its pictures of the untimed frames agree with the engine's, and reports the engine's
// ratio to it in the main thread's CPU time, the process's CPU time and the time that passed.
// Both report the fragments a frame shades; the bare loop also how many of them the alpha test
// keeps. The lean benchmark after it shades those fragments and keeps those samples as a game of
// its own would, in few draws of quads made in place (BareLeanLoop.h), and reports the engine's
// ratio to that. The frame benchmark also gives its main thread's time by phase (FramePhases).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BareLeanLoop.h"
#include "BareQuadLoop.h"
#include "BareReplayLoop.h"
#include "FrameClocks.h"
#include "FrameFragments.h"
#include "engine/media/OxaGraphics.h"

namespace barequads {

// What the frame benchmark measured and recorded, for the bare loop that follows it. Frame 0 is
// the untimed one before, the last the untimed one after, the timed ones lie between.
struct RecordedFrames {
  IDirect3DDevice8::DebugCapture capture;
  std::vector<size_t> frameEnds;  // for each frame, the end of its draws in the capture
  std::vector<uint32_t> before, after;  // the untimed frames' pictures, BGRA rows from the top
  int width = 0, height = 0;
  int litPixels = 0;  // in the picture before
  FrameClocks frames;
  // Filled by the bare replay once its pictures agree with the engine's: the samples each frame
  // keeps (what its alpha test leaves of the fragments shaded), none where GL cannot count them.
  std::vector<double> keptSamples;
  size_t timedFrames() const { return frameEnds.size() < 2 ? 0 : frameEnds.size() - 2; }
  size_t drawsBegin(size_t frame) const { return frame == 0 ? 0 : frameEnds[frame - 1]; }
  double fragments(size_t frame) const {
    return drawFragments(capture, drawsBegin(frame), frameEnds[frame], width, height);
  }
};

// Pixels whose colour differs between two pictures of one size.
inline int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n;
}

// The mean and the largest fragments of count timed frames, from the first on (cycled).
inline void reportFragments(benchmark::State& state, const RecordedFrames& r, size_t count) {
  if (r.timedFrames() == 0) return;
  double sum = 0, most = 0;
  for (size_t i = 0; i < count; ++i) {
    const double f = r.fragments(1 + i % r.timedFrames());
    sum += f;
    most = std::max(most, f);
  }
  const double mean = count > 0 ? sum / double(count) : 0;
  state.counters["fragmentsPerFrame"] = mean;
  state.counters["fragmentsMostInAFrame"] = most;
  state.counters["screensPerFrame"] = mean / (double(r.width) * double(r.height));
}

// Corners of the recorded draws from first on (six a quad).
inline size_t quadCorners(const IDirect3DDevice8::DebugCapture& capture, size_t first) {
  size_t n = 0;
  for (size_t i = first; i < capture.draws.size(); ++i) n += capture.draws[i].corners.size();
  return n;
}

// The frame benchmark over a game with frame() (its simulation), draw(picture) (the picture
// drawn, presented and finished) and graphics(). False (the benchmark skipped) if the first
// frame lights no pixel.
template <typename Game>
bool measureFrames(benchmark::State& state, Game& game, RecordedFrames& recorded) {
  IDirect3DDevice8* device = game.graphics()->dxDevice;
  recorded = RecordedFrames();
  const D3DPRESENT_PARAMETERS& p = device->getPresentParameters();
  recorded.width = int(p.BackBufferWidth), recorded.height = int(p.BackBufferHeight);
  device->debugCapture = &recorded.capture;
  // The untimed frame before reads back the textures it draws with, so the timed frames do not
  // (one they draw first is read back there, once).
  game.frame();
  game.draw(&recorded.before);
  recorded.frameEnds.push_back(recorded.capture.draws.size());
  recorded.litPixels = litPixels(recorded.before);
  if (recorded.litPixels == 0) {
    device->debugCapture = nullptr;
    state.SkipWithError("no pixel is lit: the figure would measure submission only");
    return false;
  }
  // Room for the record of the timed frames, half as much again as the first took each, made
  // now: recording them then costs no allocation.
  const size_t frames = size_t(state.max_iterations);
  recorded.capture.reserve(recorded.capture.draws.size() * frames * 3 / 2,
                           quadCorners(recorded.capture, 0) * frames * 3 / 2);
  const uint64_t draws = device->debugDrawCalls, batches = device->debugBatchesDrawn;
  const uint64_t triangles = device->debugTrianglesDrawn, flushes = device->debugFlushes;
  const uint64_t texels = device->debugTexelsUploaded, fills = device->debugFillsAwaited;
  FrameClocks clocks, simulation;
  FramePhases phases;
  for (auto _ : state) {
    FrameClocks::Lap lap{clocks};
    {
      FrameClocks::Lap part{simulation};
      game.frame();
    }
    game.draw(nullptr, &phases);
    recorded.frameEnds.push_back(recorded.capture.draws.size());
  }
  const double n = double(state.iterations());
  state.counters["deviceDrawsPerFrame"] = double(device->debugDrawCalls - draws) / n;
  state.counters["quadsPerFrame"] = double(quadCorners(recorded.capture, recorded.frameEnds[0])) / 6.0 / n;
  state.counters["glDrawsPerFrame"] = double(device->debugBatchesDrawn - batches) / n;
  state.counters["glTrianglesPerFrame"] = double(device->debugTrianglesDrawn - triangles) / n;
  state.counters["flushesPerFrame"] = double(device->debugFlushes - flushes) / n;
  state.counters["texelsUploadedPerFrame"] = double(device->debugTexelsUploaded - texels) / n;
  // Waits for GL while the last texture page may still be cut (IDirect3DDevice8::debugFillsAwaited).
  state.counters["fillsAwaitedPerFrame"] = double(device->debugFillsAwaited - fills) / n;
  game.frame();
  game.draw(&recorded.after);
  recorded.frameEnds.push_back(recorded.capture.draws.size());
  device->debugCapture = nullptr;
  recorded.frames = clocks;
  state.counters["litPixels"] = recorded.litPixels;
  state.counters["simulationThreadCpuMs"] = simulation.perFrame().thread;
  phases.tick = simulation.thread;
  phases.report(state, clocks);
  reportFragments(state, recorded, recorded.timedFrames());
  clocks.report(state);
  return true;
}

// The bare benchmark: the timed frames drawn again through bare GL, one after the other. Its
// clocks, none when it was skipped.
inline FrameClocks measureBareReplay(benchmark::State& state, RecordedFrames& recorded) {
  const IDirect3DDevice8::DebugCapture& capture = recorded.capture;
  if (recorded.timedFrames() == 0) {
    state.SkipWithError("runs after the frame benchmark, which records the frames it timed");
    return FrameClocks();
  }
  if (capture.bOther) {
    state.SkipWithError("the engine's frames drew more than the gathered quads the record holds");
    return FrameClocks();
  }
  BareReplayLoop loop(capture, recorded.frameEnds, recorded.width, recorded.height);
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return FrameClocks();
  }
  // Edge pixels may round either way between the two pipelines; more than that is another
  // picture. The frame after shows whether textures changed while the frames were timed.
  std::vector<uint32_t> picture;
  loop.drawFrame(0, &picture);
  int differing = differingPixels(picture, recorded.before);
  loop.drawFrame(loop.frameCount() - 1, &picture);
  differing = std::max(differing, differingPixels(picture, recorded.after));
  if (differing > recorded.litPixels / 100) {
    state.SkipWithError("the bare loop's pictures are not the engine's");
    return FrameClocks();
  }
  const size_t timed = recorded.timedFrames();
  size_t i = 0;
  double quads = 0, glDraws = 0;
  FrameClocks clocks;
  for (auto _ : state) {
    const size_t frame = 1 + i++ % timed;
    FrameClocks::Lap lap{clocks};
    loop.drawFrame(frame, nullptr);
    quads += loop.quads(frame);
    glDraws += loop.glDraws(frame);
  }
  state.counters["quadsPerFrame"] = quads / double(i);
  state.counters["glDrawsPerFrame"] = glDraws / double(i);
  state.counters["differingPixels"] = differing;
  reportFragments(state, recorded, i);
  // Untimed: what the alpha test leaves of the fragments shaded, over the frames timed.
  double kept = 0, shaded = 0;
  for (size_t frame = 0; frame < loop.frameCount(); ++frame) {
    const double k = loop.fragmentsKept(frame);
    if (k < 0) {
      kept = -1;
      recorded.keptSamples.clear();
      break;
    }
    recorded.keptSamples.push_back(k);
    if (frame == 0 || frame > timed) continue;
    kept += k;
    shaded += recorded.fragments(frame);
  }
  if (kept >= 0) {
    state.counters["fragmentsKeptPerFrame"] = kept / double(timed);
    state.counters["fragmentsKeptShare"] = shaded > 0 ? kept / shaded : 0;
  }
  clocks.report(state);
  recorded.frames.reportRatios(state, clocks);
  return clocks;
}

// The lean benchmark, after the bare replay: the timed frames' fill as a game of its own would
// make it (see BareLeanLoop), the engine's ratio to it in the process's CPU time (ratio_process)
// and the main thread's (ratio_main). It refuses to run unless its frames shade the engine's
// fragments and keep its samples, within 1 % over the frames timed.
inline void measureBareLean(benchmark::State& state, const RecordedFrames& recorded) {
  if (recorded.timedFrames() == 0 || recorded.keptSamples.size() != recorded.frameEnds.size()) {
    state.SkipWithError("runs after the bare replay, which counts the samples the engine's frames keep");
    return;
  }
  BareLeanLoop loop(recorded.capture, recorded.frameEnds, recorded.keptSamples, recorded.width, recorded.height);
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  const size_t timed = recorded.timedFrames();
  double shaded = 0, kept = 0, engineShaded = 0, engineKept = 0;
  for (size_t frame = 1; frame <= timed; ++frame) {
    shaded += loop.countSamples(frame, true);
    kept += loop.countSamples(frame, false);
    engineShaded += recorded.fragments(frame);
    engineKept += recorded.keptSamples[frame];
  }
  auto within = [](double a, double b) { return a >= b * 0.99 && a <= b * 1.01; };
  if (!within(shaded, engineShaded) || !within(kept, engineKept)) {
    state.SkipWithError("the lean loop does not shade the engine's fragments or keep its samples");
    return;
  }
  size_t i = 0;
  double quads = 0, draws = 0;
  FrameClocks clocks;
  for (auto _ : state) {
    const size_t frame = 1 + i++ % timed;
    FrameClocks::Lap lap{clocks};
    loop.drawFrame(frame);
    quads += loop.quads(frame);
    draws += loop.draws(frame);
  }
  state.counters["quadsPerFrame"] = quads / double(i);
  state.counters["glDrawsPerFrame"] = draws / double(i);
  state.counters["fragmentsShadedPerFrame"] = shaded / double(timed);
  state.counters["fragmentsKeptPerFrame"] = kept / double(timed);
  state.counters["engineFragmentsKeptPerFrame"] = engineKept / double(timed);
  reportFragments(state, recorded, i);
  clocks.report(state);
  const FrameClocks engine = recorded.frames.perFrame(), lean = clocks.perFrame();
  state.counters["ratio_process"] = engine.process / lean.process;
  state.counters["ratio_main"] = engine.thread / lean.thread;
}

}  // namespace barequads
