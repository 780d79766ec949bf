// Loading the whole generated data set through the resource catalogue, as the game does at
// start-up: every music stream, texture, sound, sound group and font of the 352 steps. The
// catalogue runs once per program run, so this is one iteration, in process CPU time. Runs
// headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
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
#include "engine/core/TimeKeeper.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "game/app/Global.h"
#include "game/app/Loader.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/TextureCatalogue.h"
#include "platform/window/MainWindow.h"
#include "text/Language.h"
#include "ui/ContextManager.h"

namespace {

void BM_LoadWholeDataSet(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("bvm-load-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::filesystem::current_path(BVM_GAME_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    Oxa engine;
    engine.pLogger = new Logger();
    GraphicsSettings s = benchDisplaySettings();
    engine.pOxaGraphics = new OxaGraphics(s);
    engine.pTimeKeeper = new TimeKeeper();
    engine.pFileManager = new FileManager();
    engine.pSettings = new MemoryIniFile(home.string() + "/BVM.cfg");
    engine.pOxaInput = new OxaInput();
    engine.pOxaAudio = new OxaAudio();
    engine.pResourceManager = new ResourceManager();
    engine.pLanguage = new Language();
    engine.singleLanguage = 0;
    global = new Global();
    global->pResources = new OxaBase();
    state.ResumeTiming();

    engine.pFileManager->useWad(getArchivePath());
    for (const TextureRow& row : preLoaderTextureRows) Loader::registerFrames(row.name, new Texture(row.file, row.flags));
    global->pContextManager = new ContextManager();
    Loader* loader = new Loader();
    Context::attachTo(loader, global->pContextManager);
    while (loader->loadStuff(false) < CATALOGUE_STEPS) {
    }

    state.PauseTiming();
    state.counters["resources"] = double(engine.pResourceManager->resourceCount);
    delete global;
    global = nullptr;
    delete engine.pLanguage;
    delete engine.pResourceManager;
    delete engine.pOxaAudio;
    delete engine.pOxaInput;
    delete engine.pSettings;
    delete engine.pFileManager;
    delete engine.pTimeKeeper;
    delete engine.pOxaGraphics;
    delete engine.pLogger;
    platform::destroyMainWindow();
    state.ResumeTiming();
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_LoadWholeDataSet)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
