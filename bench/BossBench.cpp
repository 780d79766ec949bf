// The busiest moment of wave 9 (the superchick in its volleys or its egg rain, its shots in
// the air, every ship weaving and holding fire) with four players: a server and four client
// roles in one process over the emulated link (the host's own client and three others), on the
// generated data set. Three figures, each CPU time per frame:
//  - BM_BossSimulation: one frame of every role (the server's and the four clients' ticks and
//    their network steps); the target is under 1 ms;
//  - BM_BossDrawing: the host client's picture of that frame drawn through the engine's device;
//  - BM_BossBareGL: the bare SDL and GL loop drawing as many quads as the game's frame drew,
//    each of the side that lights as many pixels as the game's frame lit (the target: the
//    drawing under 1.5 times this).
// The astronaut that opens the wave is killed by the server and the quiet stages before the
// boss's cry are skipped; from there the wave's own timetable brings the boss. Runs headless (the offscreen video driver and the
// dummy audio output unless chosen otherwise).
#include "BenchSupport.h"
#include "SizedBareLoop.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/RoleHarness.h"
#include "game/app/CatalogueServices.h"
#include "game/app/ResourceCatalogue.h"
#include "game/bosses/BossSuperchickA.h"
#include "game/enemies/Enemy.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/Wave.h"
#include "platform/window/MainWindow.h"
#include "ui/widgets/ContextManager.h"

namespace {

constexpr double FRAME = 0.01;
constexpr int CLIENTS = 4;
constexpr int32_t BOSS_WAVE = 9;
// Enemy shots in the air that mark the busiest stretch: the volleys' bolts or the rain's eggs.
constexpr int BUSY_SHOTS = 10;

OxaBase* makeGameRoot() { return new MyRootObject(); }

GameController* controllerOf(NetRole& role) {
  auto* root = dynamic_cast<MyRootObject*>(role.root);
  return root ? root->gameController : nullptr;
}

BossSuperchickA* bossOf(GameController* gc) {
  if (!gc) return nullptr;
  for (ChildIterator it(gc->enemyLayer); !it.bEnd; it.advance())
    if (auto* b = dynamic_cast<BossSuperchickA*>(it.current)) return b;
  return nullptr;
}

struct Measured {
  int quads = 0;
  int litPixels = 0;
} measured;

class BossGame {
 public:
  BossGame() : home(std::filesystem::temp_directory_path() / ("bvm-boss-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::filesystem::current_path(BVM_GAME_DIR);
    h.frameTime = FRAME;
    Oxa& e = *h.env.engine;
    GraphicsSettings s = benchDisplaySettings();
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(e, engineservices::GRAPHICS, o);
    catalogueservices::create(e, (home / "BVM.cfg").string());
    e.singleLanguage = 0;
    global = new GlobalGame();
    global->initPreLoader();
    auto* loader = static_cast<Loader*>(global->pContextManager->getLastChild());
    while (loader->loadStuff(false) < CATALOGUE_STEPS) {
    }
    for (int i = 0; i < CLIENTS; ++i) h.addClient("Pilot" + std::to_string(i + 1), FRAME / 2);
    bReady = h.connectAll();
    h.frames(20);
    GameController* gc = controllerOf(*h.server);
    if (!gc) {
      bReady = false;
      return;
    }
    h.asServer([&] {
      MyRootObject::clearContextOverlay(static_cast<MyRootObject*>(h.server->root));
      GameController::setWave(gc, BOSS_WAVE);
      OxaBase::netGotoState(gc, 5, 0.0);
    });
    for (int i = 0; i < 1000 && gc->state != 7; ++i) frame();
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
    bReady = bReady && gc->state == 7 && bossOf(gc) && shots() >= BUSY_SHOTS;
  }
  ~BossGame() {
    h.clients.clear();
    h.server.reset();
    delete global;
    global = nullptr;
    catalogueservices::destroy(*h.env.engine);
    engineservices::stop(*h.env.engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }

  // Every client's pilot weaves across the lower field (holding fire once the busy stretch
  // has begun), then every role runs its frame.
  void frame() {
    ++h.env.engine->frameCount;
    ++frames;
    for (size_t i = 0; i < h.clients.size(); ++i) {
      NetRole& c = *h.clients[i];
      auto* root = dynamic_cast<MyRootObject*>(c.root);
      if (!root || !root->playerInfoList) continue;
      for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance()) {
        auto* p = static_cast<PlayerInfo*>(it.current);
        if (p->hostUID != c.hostUID) continue;
        p->rawPointer.x = 500.0f * std::sin(float(frames) * 0.02f + float(i) * 1.6f);
        p->rawPointer.y = -480.0f;
        p->bPendingFire = bFiring;
      }
    }
    h.frame();
  }

  void draw(std::vector<uint32_t>* picture) {
    NetRole& host = *h.clients.front();
    GameController* gc = controllerOf(host);
    OxaGraphics* g = h.env.engine->pOxaGraphics;
    host.makeCurrent();
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    if (gc) gc->render();
    g->dxDevice->EndScene();
    if (picture) {
      const D3DPRESENT_PARAMETERS& p = g->dxDevice->getPresentParameters();
      picture->assign(size_t(p.BackBufferWidth) * p.BackBufferHeight, 0);
      if (!g->dxDevice->readBackBuffer(reinterpret_cast<BYTE*>(picture->data()), int(p.BackBufferWidth) * 4))
        picture->clear();
    }
    g->flip();
    NetRole::clearCurrent();
  }

  int shots() {
    GameController* gc = controllerOf(*h.server);
    return gc ? BasicLink::count(gc->enemyShotLayer) : 0;
  }

  std::filesystem::path home;
  roletest::RoleHarness h{true, FRAME / 2, makeGameRoot};
  bool bReady = false;
  bool bFiring = false;
  int frames = 0;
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
  state.counters["roles"] = 1 + CLIENTS;
}
// Three seconds of play, so every frame measured stays in the busy stretch.
BENCHMARK(BM_BossSimulation)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BossDrawing(benchmark::State& state) {
  BossGame game;
  if (!game.bReady) {
    state.SkipWithError("the boss did not reach its busy stretch");
    return;
  }
  const IDirect3DDevice8* device = game.h.env.engine->pOxaGraphics->dxDevice;
  std::vector<uint32_t> picture;
  const uint64_t drawsBefore = device->debugDrawCalls;
  game.draw(&picture);
  measured.quads = int(device->debugDrawCalls - drawsBefore);
  measured.litPixels = barequads::litPixels(picture);
  if (measured.litPixels == 0) {
    state.SkipWithError("no pixel is lit: the figure would measure submission only");
    return;
  }
  const uint64_t draws = device->debugDrawCalls, batches = device->debugBatchesDrawn;
  for (auto _ : state) {
    state.PauseTiming();
    game.frame();
    state.ResumeTiming();
    game.draw(nullptr);
  }
  const double n = double(state.iterations());
  state.counters["quadsPerFrame"] = double(device->debugDrawCalls - draws) / n;
  state.counters["glDrawsPerFrame"] = double(device->debugBatchesDrawn - batches) / n;
  state.counters["litPixels"] = measured.litPixels;
  state.counters["shots"] = game.shots();
}
BENCHMARK(BM_BossDrawing)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BossBareGL(benchmark::State& state) {
  if (measured.quads == 0) {
    state.SkipWithError("runs after BM_BossDrawing, which measures the quads and pixels");
    return;
  }
  const int side = std::max(1, int(std::lround(std::sqrt(double(measured.litPixels) / measured.quads))));
  barequads::SizedBareLoop loop(measured.quads, side);
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  std::vector<uint32_t> picture;
  loop.drawFrame(&picture);
  const int lit = barequads::litPixels(picture);
  for (auto _ : state) loop.drawFrame(nullptr);
  state.counters["quadsPerFrame"] = measured.quads;
  state.counters["quadSide"] = side;
  state.counters["litPixels"] = lit;
}
BENCHMARK(BM_BossBareGL)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
