// Crowds of the game's own classes on a server and one client over the emulated link: N chicks
// resting over the upper field (too tough to die) under M machine-gun bullets flying up the
// screen, the bullets that hit or leave made anew between frames. Reports the CPU time of the
// server's tick and of the client's tick apart (each timed alone), and of the server making N
// chicks as a wave makes them. The time of each is the ticking thread's CPU clock, so that other
// work on the machine does not count; the time that passed stands beside it (wallMs). Run
// with --benchmark_repetitions=5 for the min and the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "FrameClocks.h"

#include "game/core/FixedSpread.h"
#include "../fuzz/GameContext.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/net/RoleHarness.h"
#include "game/enemies/Chick.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletFast.h"
#include "game/core/Spawn.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"

namespace {

constexpr double FRAME = 0.01;
constexpr float HALF_PI = 1.5707964f;
constexpr float BULLET_SPEED = 900.0f;
constexpr int BATCH = 500;

using barequads::clockMs;

// The ticking thread's CPU time and the time that passed, in milliseconds, of one part.
struct Lap {
  double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID), wall = clockMs(CLOCK_MONOTONIC);
  void end(double& cpuMs, double& wallMs) const {
    cpuMs = clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu;
    wallMs = clockMs(CLOCK_MONOTONIC) - wall;
  }
};


class Crowd {
 public:
  Crowd() : game(*h.env.engine) {
    h.env.engine->pLogger = nullptr;
    h.frameTime = FRAME;
    client = h.addClient("Pilot", FRAME / 2);
    h.connectAll();
    h.asServer([&] {
      gc = new GameController();
      h.server->registerObject(gc);
      GameController::start(gc);
      OxaBase::netGotoState(gc, 0, 0.0);
      GameController::setZoom(gc, 1.0f, 1000.0f);
      GameController::setRotation(gc, HALF_PI, 1000.0f);
      OxaBase::netCallPostReplicate(gc);
      OxaBase::netCallPostSpawn(gc);
      OxaBase::netAddChild(h.server->root, gc);
      // The bullets' owner: a player's bullets strike the enemies' spheres.
      shooter = spawn<PlayerInfo>(h.server->root, [&](PlayerInfo* p) {
        PlayerInfo::construct(p, PlayerInfo::PLACEHOLDER_UID, 1, "Pilot");
      });
    });
    frames(2);
  }
  ~Crowd() {
    h.clients.clear();
    h.server.reset();
  }

  // Server code: n chicks over the upper field, as a wave makes them (the first one the
  // from-th of the crowd). Out of line, so that a profiler can single the spawn out.
  [[gnu::noinline]] void spawnChicks(int n, int from = 0) {
    h.asServer([&] {
      for (int i = from; i < from + n; ++i) {
        auto* e = new Chick();
        h.server->registerObject(e);
        Chick::construct(e);
        OxaBase::netCallPostReplicate(e);
        OxaBase::netCallPostSpawn(e);
        Enemy::setHitPoints(e, 1 << 30);
        const Vector3 at(-380.0f + 760.0f * fixedSpread(i, 1), 20.0f + 260.0f * fixedSpread(i, 2), 0.0f);
        MoverSequence::placeAt(e->getMoverSequence(), at, 0.0f, nullptr);
        OxaBase::netAddChild(gc->enemyLayer, e);
      }
    });
  }
  // Server code: the shot layer back to m bullets (at most batch more), the new ones anywhere
  // below the top. Returns how many are still missing.
  int refillBullets(int m, int batch = 1 << 30) {
    int alive = 0;
    for (ChildIterator it(gc->playerShotLayer); !it.bEnd; it.advance()) alive += dynamic_cast<BulletFast*>(it.current) != nullptr;
    const int missing = m - alive, madeNow = std::min(std::max(missing, 0), batch);
    h.asServer([&] {
      for (int i = 0; i < madeNow; ++i) {
        auto* b = new BulletMachineGunLevel0();
        h.server->registerObject(b);
        ++made;
        const Vector3 at(-390.0f + 780.0f * fixedSpread(made, 3), -290.0f + 560.0f * fixedSpread(made, 4), 0.0f);
        BulletFast::launch(b, shooter, at, HALF_PI, BULLET_SPEED);
        OxaBase::netCallPostReplicate(b);
        OxaBase::netCallPostSpawn(b);
        OxaBase::netAddChild(gc->playerShotLayer, b);
      }
    });
    return missing - madeNow;
  }
  // The crowd made over several frames: a step of a few thousand spawns is more than one
  // message carries to a client.
  void gather(int n, int m) {
    for (int from = 0; from < n; from += BATCH) {
      spawnChicks(std::min(BATCH, n - from), from);
      frame();
    }
    while (refillBullets(m, BATCH) > 0) frame();
    frames(3);  // the copies reach the client, the spheres settle
  }
  // The client has not been cut off.
  bool clientInStep() const { return client->quitReason == NetRole::QUIT_NONE; }

  // One frame of both roles, each tick timed alone.
  void frame() {
    Oxa& engine = *h.env.engine;
    engine.timer.previousFrameStart = 0.0;
    engine.timer.frameStart = FRAME;
    ++engine.frameCount;
    const double t = h.env.clock.now();
    const Lap serverLap;
    h.server->tick(t, FRAME);
    serverLap.end(serverMs, serverWallMs);
    const Lap clientLap;
    client->tick(t, FRAME);
    clientLap.end(clientMs, clientWallMs);
    h.env.clock.advance(FRAME);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  roletest::RoleHarness h;
  fuzzsupport::GameContext game;
  Client* client = nullptr;
  GameController* gc = nullptr;
  PlayerInfo* shooter = nullptr;
  uint32_t made = 0;
  double serverMs = 0.0, serverWallMs = 0.0;
  double clientMs = 0.0, clientWallMs = 0.0;
};

enum Side { SERVER, CLIENT };

void tickOf(benchmark::State& state, Side side) {
  const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
  Crowd crowd;
  crowd.gather(n, m);
  if (!crowd.clientInStep()) {
    state.SkipWithError("the client lost the session while the crowd was made");
    return;
  }
  const uint32_t madeBefore = crowd.made;
  double wallMs = 0.0;
  for (auto _ : state) {
    crowd.refillBullets(m);
    crowd.frame();
    state.SetIterationTime((side == SERVER ? crowd.serverMs : crowd.clientMs) * 1e-3);
    wallMs += side == SERVER ? crowd.serverWallMs : crowd.clientWallMs;
  }
  state.counters["wallMs"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
  if (!crowd.clientInStep()) state.SkipWithError("the client lost the session in the timed frames");
  // The bullets that hit or left in a frame: how busy the crowd was.
  state.counters["bulletsMadePerFrame"] =
      benchmark::Counter(static_cast<double>(crowd.made - madeBefore), benchmark::Counter::kAvgIterations);
}

void BM_ServerTick(benchmark::State& state) { tickOf(state, SERVER); }
void BM_ClientTick(benchmark::State& state) { tickOf(state, CLIENT); }

void BM_SpawnChicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double wallMs = 0.0;
  for (auto _ : state) {
    Crowd crowd;
    const Lap lap;
    crowd.spawnChicks(n);
    double cpuMs = 0.0, passedMs = 0.0;
    lap.end(cpuMs, passedMs);
    state.SetIterationTime(cpuMs * 1e-3);
    wallMs += passedMs;
  }
  state.counters["wallMs"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}

void crowds(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 5000})
    for (int m : {100, 1000, 5000}) b->Args({n, m});
}

BENCHMARK(BM_ServerTick)->Apply(crowds)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_ClientTick)->Apply(crowds)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_SpawnChicks)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
