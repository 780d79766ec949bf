// The busiest moment of wave 1 (two trains of birds in the air, every ship steering and, from
// then on, holding fire) with four players: a server and four client roles in one process over the emulated
// link (the host's own client and three others), on the generated data set. Three figures,
// each CPU time per frame:
//  - BM_WaveSimulation: one frame of every role (the server's and the four clients' ticks and
//    their network steps);
//  - BM_WaveDrawing: one client's picture of that frame drawn through the engine's device;
//  - BM_WaveBareGL: the bare SDL and GL loop drawing what the device sent to GL for the game's
//    frame: every quad, off the screen or on, with its own texture, filter, blending and
//    combiner, in the same order; it refuses to run unless both pictures agree. The drawing
//    reads as a ratio to what the driver itself costs (the target: under 1.5).
// Beside the main thread's CPU time (the CPU column) both report the process's CPU time (the
// software renderer fills on threads of its own) and the time that passed, each a frame, and
// the bare loop the engine's ratio to it in each.
// Runs headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
#include "BareQuadLoop.h"
#include "BareReplayLoop.h"
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/RoleHarness.h"
#include "game/app/CatalogueServices.h"
#include "game/app/ResourceCatalogue.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "platform/window/MainWindow.h"
#include "ui/widgets/ContextManager.h"

namespace {

constexpr double FRAME = 0.01;
constexpr int CLIENTS = 4;
// Seconds into play when both first trains are wholly out and circling their first pivots.
constexpr double BUSIEST = 6.0;

OxaBase* makeGameRoot() { return new MyRootObject(); }

GameController* controllerOf(NetRole& role) {
  auto* root = dynamic_cast<MyRootObject*>(role.root);
  return root ? root->gameController : nullptr;
}

int countEnemies(OxaBase* parent) {
  int n = 0;
  for (ChildIterator it(parent); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    if (dynamic_cast<EnemyGroup*>(o)) n += countEnemies(o);
    else if (dynamic_cast<Enemy*>(o) && !dynamic_cast<EnemyAnchor*>(o)) ++n;
  }
  return n;
}

// Milliseconds of one clock.
double clockMs(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The three clocks summed over the measured parts of a benchmark's frames.
struct FrameClocks {
  double thread = 0, process = 0, wall = 0;
  int frames = 0;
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
};

// What the drawing measured and recorded, for the bare loop that follows it.
struct Measured {
  int quads = 0;
  int litPixels = 0;
  std::vector<uint32_t> picture;  // BGRA rows from the top
  IDirect3DDevice8::DebugCapture capture;
  FrameClocks drawing;
} measured;

// Pixels whose colour differs between two pictures of one size.
int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n;
}

class WaveGame {
 public:
  WaveGame() : home(std::filesystem::temp_directory_path() / ("bvm-wave-bench-" + std::to_string(getpid()))) {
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
      GameController::setWave(gc, 1);
      OxaBase::netGotoState(gc, 5, 0.0);
    });
    // The birds fill the sky unhindered; from the busiest moment on every ship fires too.
    for (int i = 0; i < 1000 && gc->state != 7; ++i) frame();
    for (int i = 0; i < int(BUSIEST / FRAME); ++i) frame();
    bFiring = true;
    bReady = bReady && gc->state == 7;
  }
  ~WaveGame() {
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

  // Every client's pilot weaves across the lower field and holds fire, then every role runs
  // its frame.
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
        p->rawPointer.x = 300.0f * std::sin(float(frames) * 0.02f + float(i) * 1.6f);
        p->rawPointer.y = -240.0f;
        p->bPendingFire = bFiring;
      }
    }
    h.frame();
  }

  // The host's client draws its picture of the game.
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

  int enemies() {
    GameController* gc = controllerOf(*h.server);
    return gc ? countEnemies(gc->enemyLayer) : 0;
  }

  std::filesystem::path home;
  roletest::RoleHarness h{true, FRAME / 2, makeGameRoot};
  bool bReady = false;
  bool bFiring = false;
  int frames = 0;
};

void BM_WaveSimulation(benchmark::State& state) {
  WaveGame game;
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  const int before = game.enemies();
  for (auto _ : state) game.frame();
  state.counters["enemiesAtStart"] = before;
  state.counters["enemiesAtEnd"] = game.enemies();
  state.counters["roles"] = 1 + CLIENTS;
}
// About three seconds of play, so every frame measured stays near the busiest moment.
BENCHMARK(BM_WaveSimulation)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_WaveDrawing(benchmark::State& state) {
  WaveGame game;
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  IDirect3DDevice8* device = game.h.env.engine->pOxaGraphics->dxDevice;
  // The first frame is recorded as GL receives it, for the bare loop to draw again.
  measured.capture = IDirect3DDevice8::DebugCapture();
  device->debugCapture = &measured.capture;
  const uint64_t drawsBefore = device->debugDrawCalls;
  game.draw(&measured.picture);
  device->debugCapture = nullptr;
  measured.quads = int(device->debugDrawCalls - drawsBefore);
  measured.litPixels = barequads::litPixels(measured.picture);
  if (measured.litPixels == 0) {
    state.SkipWithError("no pixel is lit: the figure would measure submission only");
    return;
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
  measured.drawing = clocks.perFrame();
  const double n = double(state.iterations());
  state.counters["quadsPerFrame"] = double(device->debugDrawCalls - draws) / n;
  state.counters["glDrawsPerFrame"] = double(device->debugBatchesDrawn - batches) / n;
  state.counters["texelsUploadedPerFrame"] = double(device->debugTexelsUploaded - texels) / n;
  state.counters["litPixels"] = measured.litPixels;
  state.counters["enemies"] = game.enemies();
  clocks.report(state);
}
BENCHMARK(BM_WaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_WaveBareGL(benchmark::State& state) {
  const IDirect3DDevice8::DebugCapture& capture = measured.capture;
  if (measured.quads == 0 || capture.draws.empty()) {
    state.SkipWithError("runs after BM_WaveDrawing, which records the frame it drew");
    return;
  }
  if (capture.bOther || int(capture.draws.size()) != measured.quads) {
    state.SkipWithError("the engine's frame drew more than the gathered quads the record holds");
    return;
  }
  barequads::BareReplayLoop loop(capture, barequads::SCREEN_W, barequads::SCREEN_H);
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  std::vector<uint32_t> picture;
  loop.drawFrame(&picture);
  const int lit = barequads::litPixels(picture);
  // Edge pixels may round either way between the two pipelines; more than that is another picture.
  const int differing = differingPixels(picture, measured.picture);
  if (differing > measured.litPixels / 100) {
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
  state.counters["litPixels"] = lit;
  state.counters["differingPixels"] = differing;
  clocks.report(state);
  const FrameClocks bare = clocks.perFrame(), engine = measured.drawing;
  state.counters["threadCpuRatio"] = engine.thread / bare.thread;
  state.counters["processCpuRatio"] = engine.process / bare.process;
  state.counters["wallRatio"] = engine.wall / bare.wall;
}
BENCHMARK(BM_WaveBareGL)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
