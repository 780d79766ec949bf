// The busiest moment of wave 1 (two trains of birds in the air, every ship steering and, from
// then on, holding fire) with four players: a server and four client roles in one process over the emulated
// link (the host's own client and three others), on the generated data set. Three figures,
// each CPU time per frame:
//  - BM_WaveSimulation: one frame of every role (the server's and the four clients' ticks and
//    their network steps);
//  - BM_WaveDrawing: one client's picture of that frame drawn through the engine's device;
//  - BM_WaveBareGL: the bare SDL and GL loop drawing as many quads as the game's frame drew,
//    each of the size that fills as many pixels as the game's frame lit, so the drawing reads
//    as a ratio to what the driver itself costs (the target: under 1.5).
// Runs headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
#include "BareQuadLoop.h"
#include "BenchSupport.h"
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

// What the drawing measured, for the bare loop that follows it.
struct Measured {
  int quads = 0;
  int litPixels = 0;
} measured;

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
  state.counters["enemies"] = game.enemies();
}
BENCHMARK(BM_WaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(300);

// The bare loop's quads are the game's count, each the side that lights the game's pixels.
class SizedBareLoop {
 public:
  SizedBareLoop(int count, int side) : count(count), side(side) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, barequads::SCREEN_W,
                              barequads::SCREEN_H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, barequads::SCREEN_W, barequads::SCREEN_H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-barequads::SCREEN_W / 2.0, barequads::SCREEN_W / 2.0, -barequads::SCREEN_H / 2.0,
            barequads::SCREEN_H / 2.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const std::vector<uint32_t> texels(size_t(barequads::TEXELS) * barequads::TEXELS, 0xFFFFFFFFu);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, barequads::TEXELS, barequads::TEXELS, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Spread over the screen without overlapping where the count allows it.
    const int perRow = std::max(1, barequads::SCREEN_W / std::max(1, side));
    for (int i = 0; i < count; ++i) {
      const float x = float((i % perRow) * side - barequads::SCREEN_W / 2);
      const float y = float(((i / perRow) * side) % barequads::SCREEN_H - barequads::SCREEN_H / 2);
      const float s = float(side);
      const Vertex tl{x, y + s, 0, 0, 0, 0}, tr{x + s, y + s, 0, 0, 1, 0};
      const Vertex bl{x, y, 0, 0, 0, 1}, br{x + s, y, 0, 0, 1, 1};
      for (const Vertex& v : {tl, tr, bl, bl, tr, br}) vertices.push_back(v);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    ready = glGetError() == GL_NO_ERROR;
  }
  ~SizedBareLoop() {
    if (context) {
      glDeleteTextures(1, &texture);
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
  }
  SizedBareLoop(const SizedBareLoop&) = delete;
  SizedBareLoop& operator=(const SizedBareLoop&) = delete;

  void drawFrame(std::vector<uint32_t>* picture) {
    ++frame;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < count; ++i)
      for (int k = 0; k < 6; ++k) vertices[size_t(i) * 6 + size_t(k)].color = barequads::spriteColor(frame, i);
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), data + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), data + 16);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glFlush();
    if (picture) {
      picture->assign(size_t(barequads::SCREEN_W) * barequads::SCREEN_H, 0);
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, barequads::SCREEN_W, barequads::SCREEN_H, GL_BGRA, GL_UNSIGNED_BYTE, picture->data());
    }
    SDL_GL_SwapWindow(window);
  }

  bool ready = false;

 private:
  struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
  };
  int count;
  int side;
  int frame = 0;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint texture = 0;
  std::vector<Vertex> vertices;
};

void BM_WaveBareGL(benchmark::State& state) {
  if (measured.quads == 0) {
    state.SkipWithError("runs after BM_WaveDrawing, which measures the quads and pixels");
    return;
  }
  const int side = std::max(1, int(std::lround(std::sqrt(double(measured.litPixels) / measured.quads))));
  SizedBareLoop loop(measured.quads, side);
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
BENCHMARK(BM_WaveBareGL)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
