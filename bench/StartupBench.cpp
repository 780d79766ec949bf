// The program's start, in this process: the main window, the engine on it, the game's
// application object and its frames, on the generated data set, with the language chosen at an
// earlier start (so no screen waits for a choice). Three figures:
//  - loading: from the window's making (the process's own start before it is left out) to the
//    end of the loading (the main menu and the screens that open the program made), in the time
//    that passed and in the process's CPU time;
//  - the resident memory (RSS) once the main menu is the top screen and has run a second of
//    frames; the display's auto-configuration runs its course, the company logo and the intro
//    are ended as Escape ends them and the first start's name is given as OK gives it;
//  - the start screen's frames while it makes a game's own pictures and music (see
//    startScreenFrames).
// The engine starts once a process, so this runs once: repeat the program to repeat it.
// Runs headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
#include "BenchSupport.h"
#include "FrameClocks.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GlobalGame.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/OxaGraphics.h"
#include "platform/audio/OggDecoder.h"
#include "platform/d3d/D3D8.h"
#include "platform/window/MainWindow.h"
#include "game/app/GameState.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/GameMainMenuScreen.h"
#include "ui/widgets/ContextManager.h"

namespace {

// Kilobytes of a "Vm..." line of /proc/self/status.
double statusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, key.size() + 1, key + ":") == 0) return std::atof(line.c_str() + key.size() + 1);
  return -1;
}

// The end of the loading makes the main menu, beneath the screens that open the program.
bool loading(ContextManager* screens) {
  for (ChildIterator it(screens); !it.bEnd; it.advance())
    if (dynamic_cast<GameMainMenuScreen*>(it.current)) return false;
  return true;
}

// The start screen opened as START opens it, and its frames until a game's own pictures and
// music are all made there (ten seconds at most): the longest frame's own work (the tick and
// the drawing handed to GL, not the present or the pacing) and how many frames took over 20 ms.
void startScreenFrames(benchmark::State& state, Context* root, GameMainMenuScreen* menu) {
  menu->onStartGame();
  int frames = 0, slow = 0;
  double longest = 0;
  for (; oxa->pResourceManager->lateCount() > 0 && frames < 1000; ++frames) {
    oxa->frame(root);
    const double work = 1000.0 / oxa->unpacedFps;
    longest = std::max(longest, work);
    slow += work > 20.0;
  }
  state.counters["startScreenFrames"] = frames;
  state.counters["startScreenLongestFrameMs"] = longest;
  state.counters["startScreenFramesOver20ms"] = slow;
  state.counters["startScreenLateLeft"] = double(oxa->pResourceManager->lateCount());
}

void BM_StartToMainMenu(benchmark::State& state) {
  using barequads::clockMs;
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("bvm-startup-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::filesystem::current_path(BVM_GAME_DIR);
  {
    // English, chosen at an earlier start.
    MemoryIniFile ini(getUserDataPath(true) + getProductCode() + ".cfg", true);
    ini.writeInt(OXA_SETTINGS, "defaultLanguage", 0);
    if (!ini.save()) {
      state.SkipWithError("the settings file cannot be written");
      return;
    }
  }
  for (auto _ : state) {
    const double wall = clockMs(CLOCK_MONOTONIC), cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    platform::WindowHandle window = platform::createMainWindow("Brumvale KV", 100, 100, true);
    if (!window) {
      state.SkipWithError("no main window");
      break;
    }
    new Oxa(window);
    auto* game = new GlobalGame();
    game->initPreLoader();
    Context* root = game->getRootContext();
    ContextManager* screens = game->pContextManager;
    int frames = 0;
    // The loading screen's own frames, as the program's loop runs them; a minute at most.
    while (loading(screens) && frames++ < 6000) oxa->frame(root);
    const double loadingWall = clockMs(CLOCK_MONOTONIC) - wall, loadingCpu = clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    double menuAt = -1;
    for (int i = 0; i < 12000 && !game->isQuitRequested(); ++i) {
      Context* top = screens->getTopScreen();
      if (dynamic_cast<GameMainMenuScreen*>(top)) {
        if (menuAt < 0) menuAt = clockMs(CLOCK_MONOTONIC);
        if (clockMs(CLOCK_MONOTONIC) - menuAt >= 1000) break;
      } else if (dynamic_cast<EnterNameScreen*>(top)) {
        // The first start's name, given as the player's OK gives it.
        gameState->profiles.addProfile("ada");
        gameState->settings.bTutorial = true;
        top->bDone = true;
      } else if (top && top->bEscapeEnds && !top->bConfirmEscape) {
        top->bDone = true;
      }
      oxa->frame(root);
    }
    state.counters["loadingWallMs"] = loadingWall;
    state.counters["loadingProcessCpuMs"] = loadingCpu;
    state.counters["loadingFrames"] = frames;
    // Sounds decoded on the decoding tables of one built before (the same encoder setting).
    state.counters["soundsOnSharedTables"] = double(platform::audio::debugSharedSetupDecodes());
    if (menuAt < 0) {
      state.SkipWithError("the main menu did not come up");
    } else {
      state.counters["rssMainMenuMB"] = statusKb("VmRSS") / 1024;
      state.counters["rssPeakMB"] = statusKb("VmHWM") / 1024;
      // The slabs of the engine's objects then, the empty ones kept among them.
      state.counters["objectSlabsMB"] =
          double(ObjectPool::objects().usage().slabs * ObjectPool::SLAB_BYTES) / (1024.0 * 1024.0);
      // The texture pages then and the rows GL holds for them: a start whose memory stands
      // apart from the others' with the same pages holds storage the pages no longer use.
      const std::vector<int> pages = oxa->pOxaGraphics->dxDevice->debugAtlasPageRows();
      state.counters["atlasPages"] = double(pages.size());
      state.counters["atlasRows"] = double(std::accumulate(pages.begin(), pages.end(), 0));
      startScreenFrames(state, root, static_cast<GameMainMenuScreen*>(screens->getTopScreen()));
    }
    delete game;
    delete oxa;
    oxa = nullptr;
    platform::destroyMainWindow();
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_StartToMainMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
