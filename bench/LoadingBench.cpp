// Loading the whole generated data set through the resource catalogue, as the game does at
// start-up: every music stream, texture, sound, sound group and font of the 352 steps. The
// catalogue runs once per program run, so this is one iteration, in process CPU time. Runs
// headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
// The resident memory once everything is loaded is reported beside the time.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaGraphics.h"
#include "game/app/CatalogueServices.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "game/app/ResourceCatalogue.h"
#include "ui/widgets/ContextManager.h"
#include "platform/window/MainWindow.h"

namespace {

// The process's resident memory now, from the kernel's page counts.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_LoadWholeDataSet(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("bvm-load-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::filesystem::current_path(BVM_GAME_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    Oxa engine;
    GraphicsSettings s = benchDisplaySettings();
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(engine, engineservices::LOGGER | engineservices::GRAPHICS, o);
    catalogueservices::create(engine, home.string() + "/BVM.cfg");
    engine.singleLanguage = 0;
    global = new GlobalGame();
    state.ResumeTiming();

    global->initPreLoader();
    Loader* loader = static_cast<Loader*>(global->pContextManager->getLastChild());
    while (loader->loadStuff(false) < CATALOGUE_STEPS) {
    }
    // The whole data set: a game's own pictures too, made after the loading.
    engine.pResourceManager->makeLate();

    state.PauseTiming();
    state.counters["resources"] = double(engine.pResourceManager->resourceCount);
    state.counters["residentMB"] = residentMegabytes();
    delete global;
    global = nullptr;
    catalogueservices::destroy(engine);
    engineservices::stop(engine, engineservices::LOGGER | engineservices::GRAPHICS);
    platform::destroyMainWindow();
    state.ResumeTiming();
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_LoadWholeDataSet)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
