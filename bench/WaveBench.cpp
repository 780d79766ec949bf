// The busiest moment of wave 1 (two trains of birds in the air, every ship steering and, from
// then on, holding fire) with four players: a server and four client roles in one process over the emulated
// link (the host's own client and three others), on the generated data set. Three figures,
// each a frame:
//  - BM_WaveSimulation: one frame of every role (the server's and the four clients' ticks and
//    their network steps);
//  - BM_WaveFrame: the whole frame: every role's simulation, then the host client's picture
//    drawn through the engine's device, presented and filled;
//  - BM_WaveBareGL: the bare SDL and GL loop drawing what the device sent to GL for those very
//    frames: every quad, off the screen or on, with its own texture, filter, blending and
//    combiner, in the same order; it refuses to run unless the pictures agree. The frame reads
//    as a ratio to what the driver itself costs for its pictures.
//  - BM_BusiestWaveTick: the waves where the campaign is busiest (102, 107, 111 and 112) as one
//    player has them, the pilot firing from the start: one frame of the server and the host's
//    client, undrawn, so the ticks' share of a frame stands alone.
// Beside the main thread's CPU time (the CPU column) both report the process's CPU time (the
// software renderer fills on threads of its own), the time that passed and the fragments
// shaded, each a frame, and the bare loop the engine's ratio to it in each clock.
// Runs headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
#include "BenchSupport.h"
#include "FrameClocks.h"
#include "RecordedFrame.h"
#include "WaveSession.h"
#include <benchmark/benchmark.h>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"

namespace {

// Seconds into play when both first trains are wholly out and circling their first pivots.
constexpr double BUSIEST = 6.0;

int countEnemies(OxaBase* parent) {
  int n = 0;
  for (ChildIterator it(parent); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    if (dynamic_cast<EnemyGroup*>(o)) n += countEnemies(o);
    else if (dynamic_cast<Enemy*>(o) && !dynamic_cast<EnemyAnchor*>(o)) ++n;
  }
  return n;
}

barequads::RecordedFrames recorded;
// About three seconds of play, so every frame measured stays near the busiest moment.
constexpr int FRAMES = 300;

class WaveGame : public WaveSession {
 public:
  // The birds fill the sky unhindered; from the busiest moment on every ship fires too.
  WaveGame() : WaveSession("wave", 1, 300.0f, -240.0f) {
    if (!bReady) return;
    for (int i = 0; i < int(BUSIEST / FRAME); ++i) frame();
    bFiring = true;
    bReady = playing();
  }
};

// The enemies of the server's wave.
int enemiesOf(WaveSession& game) {
  GameController* gc = game.controller();
  return gc ? countEnemies(gc->enemyLayer) : 0;
}

void BM_WaveSimulation(benchmark::State& state) {
  WaveGame game;
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  const int before = enemiesOf(game);
  for (auto _ : state) game.frame();
  state.counters["enemiesAtStart"] = before;
  state.counters["enemiesAtEnd"] = enemiesOf(game);
  state.counters["roles"] = 1 + double(game.h.clients.size());
}
BENCHMARK(BM_WaveSimulation)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

void BM_WaveFrame(benchmark::State& state) {
  recorded = barequads::RecordedFrames();  // a bare loop after a skipped run has nothing to replay
  WaveGame game;
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  if (barequads::measureFrames(state, game, recorded)) state.counters["enemies"] = enemiesOf(game);
}
BENCHMARK(BM_WaveFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

void BM_WaveBareGL(benchmark::State& state) { barequads::measureBareReplay(state, recorded); }
BENCHMARK(BM_WaveBareGL)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

// The frames timed of the busiest waves: ten seconds of the crowd under fire, after an opening
// that puts them in the wave's busiest stretch (the frames the frame benchmark of those waves
// times).
constexpr int BUSY_FRAMES = 1000;

// Google Benchmark's CPU column is the main thread's here too; the counters give it in the
// per-thread clock, as the frame benchmarks do, with the time that passed beside it.
void BM_BusiestWaveTick(benchmark::State& state) {
  const auto wave = int32_t(state.range(0));
  RealPlay game("busy-wave", wave, busiestOpeningOf(wave));
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  const int before = enemiesOf(game);
  barequads::FrameClocks clocks;
  for (auto _ : state) {
    barequads::FrameClocks::Lap lap{clocks};
    game.frame();
  }
  clocks.report(state);
  state.counters["enemiesAtStart"] = before;
  state.counters["enemiesAtEnd"] = enemiesOf(game);
  state.counters["stillPlaying"] = game.playing();
}
BENCHMARK(BM_BusiestWaveTick)->Arg(102)->Arg(107)->Arg(111)->Arg(112)->Unit(benchmark::kMillisecond)->Iterations(BUSY_FRAMES);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
