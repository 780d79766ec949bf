// The busiest moment of wave 9 (the superchick in its volleys or its egg rain, its shots in
// the air, every ship weaving and holding fire) with four players: a server and four client
// roles in one process over the emulated link (the host's own client and three others), on the
// generated data set. Three figures, each a frame:
//  - BM_BossSimulation: one frame of every role (the server's and the four clients' ticks and
//    their network steps); the target is under 1 ms;
//  - BM_BossFrame: the whole frame: every role's simulation, then the host client's picture
//    drawn through the engine's device, presented and filled;
//  - BM_BossBareGL: the bare SDL and GL loop drawing what the device sent to GL for those very
//    frames: every quad, off the screen or on, with its own texture, filter, blending and
//    combiner, in the same order; it refuses to run unless the pictures agree.
// Beside the main thread's CPU time (the CPU column) both report the process's CPU time, the
// time that passed and the fragments shaded, each a frame, and the bare loop the engine's ratio
// to it in each clock.
// The astronaut that opens the wave is killed by the server and the quiet stages before the
// boss's cry are skipped; from there the wave's own timetable brings the boss. Runs headless (the offscreen video driver and the
// dummy audio output unless chosen otherwise).
#include "BenchSupport.h"
#include "RecordedFrame.h"
#include "WaveSession.h"
#include <benchmark/benchmark.h>

#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/enemies/Enemy.h"
#include "game/session/Wave.h"

namespace {

constexpr int32_t BOSS_WAVE = 9;
// Enemy shots in the air that mark the busiest stretch: the volleys' bolts or the rain's eggs.
constexpr int BUSY_SHOTS = 10;

BossSuperchickA* bossOf(GameController* gc) {
  if (!gc) return nullptr;
  for (ChildIterator it(gc->enemyLayer); !it.bEnd; it.advance())
    if (auto* b = dynamic_cast<BossSuperchickA*>(it.current)) return b;
  return nullptr;
}

barequads::RecordedFrames recorded;
// Three seconds of play, so every frame measured stays in the busy stretch.
constexpr int FRAMES = 300;

class BossGame : public WaveSession {
 public:
  BossGame() : WaveSession("boss", BOSS_WAVE, 500.0f, -480.0f) {
    if (!bReady) return;
    GameController* gc = controller();
    // The decoy goes as a kill would take it, and the quiet stages before the boss's cry are
    // skipped; from the cry on the wave's own timetable brings the boss.
    h.asServer([&] {
      for (ChildIterator it(gc->enemyLayer); !it.bEnd; it.advance())
        if (auto* e = dynamic_cast<Enemy*>(it.current)) Enemy::die(e, nullptr);
    });
    for (int i = 0; i < 10; ++i) frame();
    h.asServer([&] {
      if (Wave* w = gc->getCurrentWave()) OxaBase::netGotoState(w, 4, 0.0);
    });
    for (int i = 0; i < 6000 && !bossOf(gc); ++i) frame();
    for (int i = 0; i < 12000 && shots() < BUSY_SHOTS; ++i) frame();
    bFiring = true;
    bReady = playing() && bossOf(gc) && shots() >= BUSY_SHOTS;
  }
  int shots() {
    GameController* gc = controller();
    return gc ? BasicLink::count(gc->enemyShotLayer) : 0;
  }
};

void BM_BossSimulation(benchmark::State& state) {
  BossGame game;
  if (!game.bReady) {
    state.SkipWithError("the boss did not reach its busy stretch");
    return;
  }
  const int before = game.shots();
  for (auto _ : state) game.frame();
  state.counters["shotsAtStart"] = before;
  state.counters["shotsAtEnd"] = game.shots();
  state.counters["roles"] = 1 + double(game.h.clients.size());
}
BENCHMARK(BM_BossSimulation)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

void BM_BossFrame(benchmark::State& state) {
  recorded = barequads::RecordedFrames();  // a bare loop after a skipped run has nothing to replay
  BossGame game;
  if (!game.bReady) {
    state.SkipWithError("the boss did not reach its busy stretch");
    return;
  }
  if (barequads::measureFrames(state, game, recorded)) state.counters["shots"] = game.shots();
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

void BM_BossBareGL(benchmark::State& state) { barequads::measureBareReplay(state, recorded); }
BENCHMARK(BM_BossBareGL)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
