// One menu frame through the screen stack: a scrolling star field on the top screen, the mouse
// pointer and the spiral wipe, ticked and drawn as the engine frame does. Runs headless
// in a private data folder (the application object reads and writes its per-user files).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Context.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/app/GlobalGame.h"
#include "platform/window/MainWindow.h"
#include "ui/ContextManager.h"
#include "ui/SpiralWipe.h"
#include "ui/Starfield.h"

namespace {

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    engine.pLogger = new Logger();
    engine.pFileManager = new FileManager();
    engine.pFileManager->bDirectDisk = true;
    engine.pOxaGraphics = new OxaGraphics(s);
    engine.pSettings = new MemoryIniFile(dataHome + "/bench.cfg");
    engine.pOxaInput = new OxaInput();
    engine.pOxaInput->initMouseArea();
    engine.pResourceManager = new ResourceManager();
    pointer = new Texture(32, 32);
    stars = new Texture(256, 256);
    engine.pResourceManager->addResource("mousePointer", pointer);
    engine.pResourceManager->addResource("starfield:0", stars->skins[0]);
    global = new GlobalGame();
    manager = new ContextManager();
    field = new Starfield(false);
    field->speed.setValue(60.0f);
    BasicLink::append(field, &screen);
    Context::attachTo(&screen, manager);
  }
  ~Scene() {
    delete manager;
    screen.destroyChildren();
    delete global;
    global = nullptr;
    delete engine.pResourceManager;
    engine.pResourceManager = nullptr;
    delete pointer;
    delete stars;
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
    const std::string name = "bvm-overlay-bench-" + std::to_string(::getpid());
    std::string d = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(d);
    setenv("XDG_DATA_HOME", d.c_str(), 1);
    return d;
  }
  std::string dataHome = makeDataHome();
  Oxa engine;
  Texture* pointer = nullptr;
  Texture* stars = nullptr;
  ContextManager* manager = nullptr;
  Context screen;
  Starfield* field = nullptr;
};

void BM_OverlayFrame(benchmark::State& state) {
  Scene scene;
  OxaGraphics* g = scene.engine.pOxaGraphics;
  for (auto _ : state) {
    OxaTimer& timer = scene.engine.timer;
    timer.previousFrameStart = timer.frameStart;
    timer.frameStart += 1.0 / 60;
    ++scene.engine.frameCount;
    scene.engine.pOxaInput->poll();
    scene.manager->spiralWipe->value = scene.manager->spiralWipe->target = float(state.range(0)) / 10;
    scene.manager->tickRoot(0.0, 0.0);
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.manager->renderRoot();
    g->dxDevice->EndScene();
    g->flip();
  }
}
// The argument is the wipe's cover in tenths: none, halfway, full.
BENCHMARK(BM_OverlayFrame)->Arg(0)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
