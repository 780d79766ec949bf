// One frame of the profile screens through the screen stack: the players list with eight
// names drawn over the Hall of Fame with its ten rows of grouped numbers and the newest row
// pulsing, ticked and drawn as the engine frame does. Runs headless in a private data folder
// (the application object reads and writes its per-user files).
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
#include "text/Language.h"
#include "ui/ContextManager.h"
#include "ui/HighScoresScreen.h"
#include "ui/PlayersScreen.h"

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
    engine.pLanguage = &language;
    language.setCurrentLanguage(0);
    pointer = new Texture(32, 32);
    editbox = framedTexture(128, 128, 128, 64, 2);
    button = framedTexture(128, 192, 128, 64, 3);
    glyphs = framedTexture(256, 128, 16, 16, 96);
    ResourceManager* r = engine.pResourceManager;
    r->addResource("mousePointer", pointer);
    r->addResource("gui-game-editbox", editbox);
    r->addResource("gui-game-button", button);
    r->addResource("mouseClick", click);
    r->addResource("pop", pop);
    // The panels are cut from single frames by name.
    for (int i = 0; i < 3; ++i) r->addResource(resourceFrameName("gui-game-button", i), button->skins[size_t(i)]);
    font->addSourceTexture(glyphs, 32);
    r->addResource("fontMedium", font);
    r->addResource("fontSmall", font);
    r->addResource("fontLarge", font);
    global = new GlobalGame();
    global->pContextManager = manager = new ContextManager();
    for (ProfileData& p : global->profiles.slots) p.name[0] = '\0';
    for (int i = 0; i < 8; ++i) global->profiles.addProfile("Player " + std::to_string(i + 1));
    global->settings.resetHighScores();
    global->profiles.highScoreIndex = 3;
    Context::attachTo(new HighScoresScreen(), manager);
    Context::attachTo(new PlayersScreen(), manager);
    // The pointer over a name, as when choosing one.
    const Vector3 p = manager->getTopScreen()->camera->worldToScreen(0.0f, 100.0f, 0.0f);
    engine.pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  ~Scene() {
    // Both screens are the host's to delete when they close; here they close with the run.
    while (OxaBase* s = manager->getFirstChild()) {
      BasicLink::remove(s, manager);
      delete s;
    }
    delete manager;
    global->pContextManager = nullptr;
    delete global;
    global = nullptr;
    engine.pLanguage = nullptr;
    delete engine.pResourceManager;
    engine.pResourceManager = nullptr;
    delete font;
    delete click;
    delete pop;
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
    const std::string name = "bvm-profile-bench-" + std::to_string(::getpid());
    std::string d = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(d);
    setenv("XDG_DATA_HOME", d.c_str(), 1);
    return d;
  }
  std::string dataHome = makeDataHome();
  Oxa engine;
  Language language;
  Texture* pointer = nullptr;
  Texture* editbox = nullptr;
  Texture* button = nullptr;
  Texture* glyphs = nullptr;
  Sound* click = new Sound();
  Sound* pop = new Sound();
  FontQuad* font = new FontQuad();
  ContextManager* manager = nullptr;
};

void BM_ProfileScreensFrame(benchmark::State& state) {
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
BENCHMARK(BM_ProfileScreensFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
