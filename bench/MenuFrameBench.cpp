// One frame of a busy menu through the screen stack: a screen of menu buttons, one of them
// under the pointer with its glow and hint, every caption and the pointer, ticked and drawn as
// the engine frame does. Runs headless in a private data folder (the application object reads
// and writes its per-user files).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "game/app/GlobalGame.h"
#include "platform/window/MainWindow.h"
#include "ui/ContextManager.h"
#include "ui/MenuButton.h"
#include "ui/MenuScreen.h"

namespace {

// An empty texture cut into frames of one size, row by row.
Texture* framedTexture(int w, int h, int frameW, int frameH, int count) {
  Texture* t = new Texture(w, h);
  for (Skin* s : t->skins) s->destroy();
  t->skins.clear();
  for (int i = 0; i < count; ++i) {
    Quad* q = new Quad();
    q->pTexture = t;
    const int cols = w / frameW, x = (i % cols) * frameW, y = (i / cols) * frameH;
    q->setTextureRect(Rect{x, y, y + frameH, x + frameW});
    t->skins.push_back(q);
  }
  return t;
}

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    engine.pLogger = new Logger();
    engine.pFileManager = new FileManager();
    engine.pFileManager->bDirectDisk = true;
    engine.pOxaGraphics = new OxaGraphics(s);
    engine.pOxaGraphics->bTextShadows = true;
    engine.pSettings = new MemoryIniFile(dataHome + "/bench.cfg");
    engine.pOxaInput = new OxaInput();
    engine.pOxaInput->initMouseArea();
    engine.pResourceManager = new ResourceManager();
    pointer = new Texture(32, 32);
    editbox = framedTexture(128, 128, 128, 64, 2);
    button = framedTexture(128, 192, 128, 64, 3);
    glyphs = framedTexture(256, 128, 16, 16, 96);
    ResourceManager* r = engine.pResourceManager;
    r->addResource("mousePointer", pointer);
    r->addResource("gui-game-editbox", editbox);
    r->addResource("gui-game-button", button);
    r->addResource("mouseClick", click);
    font->addSourceTexture(glyphs, 32);
    r->addResource("fontMedium", font);
    r->addResource("fontSmall", font);
    global = new GlobalGame();
    manager = new ContextManager();
    for (int i = 0; i < 12; ++i) {
      MenuButton* b = new MenuButton(i < 6 ? -150.0f : 150.0f, 200.0f - float(i % 6) * 70.0f, 0, "Menu entry", "What it does");
      b->setWidth(256);
      screen.addChild(b);
    }
    Context::attachTo(&screen, manager);
    // The pointer over the first button, so that one glow and one hint are drawn.
    const Vector3 p = screen.camera->worldToScreen(-150.0f, 200.0f, 0.0f);
    engine.pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  ~Scene() {
    delete manager;
    screen.destroyChildren();
    delete global;
    global = nullptr;
    delete engine.pResourceManager;
    engine.pResourceManager = nullptr;
    delete font;
    delete click;
    delete pointer;
    delete editbox;
    delete button;
    delete glyphs;
    delete engine.pOxaInput;
    engine.pOxaInput = nullptr;
    delete engine.pOxaGraphics;  // writes its settings back first
    engine.pOxaGraphics = nullptr;
    delete engine.pSettings;
    engine.pSettings = nullptr;
    delete engine.pFileManager;
    engine.pFileManager = nullptr;
    delete engine.pLogger;
    engine.pLogger = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dataHome, ec);
    platform::destroyMainWindow();
  }
  static std::string makeDataHome() {
    const std::string name = "bvm-menu-bench-" + std::to_string(::getpid());
    std::string d = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(d);
    setenv("XDG_DATA_HOME", d.c_str(), 1);
    return d;
  }
  std::string dataHome = makeDataHome();
  Oxa engine;
  Texture* pointer = nullptr;
  Texture* editbox = nullptr;
  Texture* button = nullptr;
  Texture* glyphs = nullptr;
  Sound* click = new Sound();
  FontQuad* font = new FontQuad();
  ContextManager* manager = nullptr;
  MenuScreen screen;
};

void BM_MenuFrame(benchmark::State& state) {
  Scene scene;
  OxaGraphics* g = scene.engine.pOxaGraphics;
  for (auto _ : state) {
    OxaTimer& timer = scene.engine.timer;
    timer.previousFrameStart = timer.frameStart;
    timer.frameStart += 1.0 / 60;
    ++scene.engine.frameCount;
    scene.engine.pOxaInput->poll();
    scene.manager->tickRoot(0.0, 0.0);
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.manager->renderRoot();
    g->dxDevice->EndScene();
    g->flip();
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
