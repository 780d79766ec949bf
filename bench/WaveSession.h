#pragma once
// A wave in play for the game-frame benchmarks: a server and its client roles in one process
// over the emulated link (the host's own client first, then any others), on the generated data
// set, the controller put on a wave and played until the wave runs. Every client's pilot weaves
// across the lower field and, once a benchmark says so, holds fire; the host's client draws, on
// a window of the size asked for, and waits for GL to finish the frame it presents (a renderer
// that fills on threads of its own would otherwise go on filling inside the next frame).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "FrameClocks.h"
#include "RecordedFrame.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/RoleHarness.h"
#include "game/app/CatalogueServices.h"
#include "game/app/ResourceCatalogue.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "platform/window/MainWindow.h"
#include "ui/widgets/ContextManager.h"

class WaveSession {
 public:
  static constexpr double FRAME = 0.01;
  static constexpr int CLIENTS = 4;

  // The pilots' weave: how far either side of the middle, and at what height.
  WaveSession(const std::string& name, int32_t wave, float weaveWidth, float weaveHeight, int clients = CLIENTS,
              int width = 800, int height = 600)
      : home(std::filesystem::temp_directory_path() / ("bvm-" + name + "-bench-" + std::to_string(getpid()))),
        weaveWidth(weaveWidth),
        weaveHeight(weaveHeight) {
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::filesystem::current_path(BVM_GAME_DIR);
    h.frameTime = FRAME;
    Oxa& e = *h.env.engine;
    GraphicsSettings s = benchDisplaySettings(width, height);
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
    // What the start screen makes before a game.
    e.pResourceManager->makeLate();
    for (int i = 0; i < clients; ++i) h.addClient("Pilot" + std::to_string(i + 1), FRAME / 2);
    bReady = h.connectAll();
    h.frames(20);
    GameController* gc = controller();
    if (!gc) {
      bReady = false;
      return;
    }
    h.asServer([&] {
      MyRootObject::clearContextOverlay(static_cast<MyRootObject*>(h.server->root));
      GameController::setWave(gc, wave);
      OxaBase::netGotoState(gc, 5, 0.0);
    });
    for (int i = 0; i < 1000 && !playing(); ++i) frame();
    bReady = bReady && playing();
  }
  ~WaveSession() {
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
  WaveSession(const WaveSession&) = delete;
  WaveSession& operator=(const WaveSession&) = delete;

  // The server's controller, or null.
  GameController* controller() { return controllerOf(*h.server); }
  // Whether the server's wave is in play.
  bool playing() {
    GameController* gc = controller();
    return gc && gc->state == 7;
  }

  // Every client's pilot steers (and holds fire once bFiring is set), then every role runs its
  // frame.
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
        p->rawPointer.x = weaveWidth * std::sin(float(frames) * 0.02f + float(i) * 1.6f);
        p->rawPointer.y = weaveHeight;
        p->bPendingFire = bFiring;
      }
    }
    h.frame();
  }

  // The host's client draws its picture of the game, read before it is presented when asked for,
  // presents it and waits until GL has filled it; the phases of the main thread's time, when
  // asked for, get the building of its draw list and the handing of it to GL.
  void draw(std::vector<uint32_t>* picture, barequads::FramePhases* phases = nullptr) {
    NetRole& host = *h.clients.front();
    GameController* gc = controllerOf(host);
    OxaGraphics* g = graphics();
    IDirect3DDevice8* device = g->dxDevice;
    host.makeCurrent();
    g->clear(0xFF000000);
    device->BeginScene();
    double flushed = 0, walk = 0;
    if (phases) device->debugFlushCpuMs = &flushed, walk = barequads::clockMs(CLOCK_THREAD_CPUTIME_ID);
    if (gc) gc->render();
    if (phases) {
      // Batches handed to GL during the walk (a draw of another kind sends those before it) are
      // handed, not built; so is all of the scene's end.
      const double walked = barequads::clockMs(CLOCK_THREAD_CPUTIME_ID), handedInWalk = flushed;
      phases->build += walked - walk - handedInWalk;
      device->EndScene();
      device->debugFlushCpuMs = nullptr;
      phases->hand += handedInWalk + barequads::clockMs(CLOCK_THREAD_CPUTIME_ID) - walked;
    } else {
      device->EndScene();
    }
    if (picture) readEnginePicture(g, picture);
    g->flip();
    glFinish();
    NetRole::clearCurrent();
  }

  OxaGraphics* graphics() { return h.env.engine->pOxaGraphics; }

  std::filesystem::path home;
  roletest::RoleHarness h{true, FRAME / 2, makeGameRoot};
  bool bReady = false;
  bool bFiring = false;
  int frames = 0;

 private:
  static OxaBase* makeGameRoot() { return new MyRootObject(); }
  static GameController* controllerOf(NetRole& role) {
    auto* root = dynamic_cast<MyRootObject*>(role.root);
    return root ? root->gameController : nullptr;
  }
  float weaveWidth, weaveHeight;
};

// A wave in real play as one player has it: the server and the host's own client, the pilot
// weaving across the lower field and firing from the start, played `opening` seconds into the
// wave's play, on a window of the size asked for.
class RealPlay : public WaveSession {
 public:
  RealPlay(const std::string& name, int32_t wave, double opening, int width = 800, int height = 600)
      : WaveSession(name, wave, 300.0f, -240.0f, 1, width, height), width(width), height(height) {
    if (!bReady) return;
    bFiring = true;
    for (int i = 0; i < int(opening / FRAME); ++i) frame();
    bReady = playing();
  }

  const int width, height;
};

// Seconds of play of the busiest waves (102, 107, 111 and 112) before the frames their
// benchmarks time, which then lie in the wave's busiest stretch and end well before its last
// enemy.
inline double busiestOpeningOf(int32_t wave) {
  switch (wave) {
    case 102: return 5.0;
    case 107: return 10.0;
    default: return 2.0;  // 111 and 112 fill the field at once
  }
}

// The frame benchmark of a real play (RecordedFrame.h), its frames recorded for the bare loops
// after it; skipped unless the wave reached its play and the window took the size asked for.
inline void measureRealPlay(benchmark::State& state, RealPlay& game, barequads::RecordedFrames& recorded) {
  recorded = barequads::RecordedFrames();  // a bare loop after a skipped run has nothing to replay
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  // A window takes a size only below the desktop's (the offscreen driver's is 1024 x 768).
  const D3DPRESENT_PARAMETERS& p = game.graphics()->dxDevice->getPresentParameters();
  if (int(p.BackBufferWidth) != game.width || int(p.BackBufferHeight) != game.height) {
    state.SkipWithError("the desktop cannot hold a window of this size: run on a larger X screen");
    return;
  }
  barequads::measureFrames(state, game, recorded);
}
