// One frame of the profile screens through the screen stack: the players list with eight
// names drawn over the Hall of Fame with its ten rows of grouped numbers and the newest row
// pulsing, ticked and drawn as the engine frame does.
#include "BenchEngine.h"
#include <benchmark/benchmark.h>

#include <string>

#include "engine/media/Camera.h"
#include "app/GlobalGame.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/menus/PlayersScreen.h"

namespace {

struct Scene {
  Scene() {
    bench.engine.pOxaGraphics->bTextShadows = true;
    bench.engine.pLanguage = &language;
    language.setCurrentLanguage(0);
    bench.addWidgetStandIns();
    bench.own(new Sound(), "pop");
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
    bench.engine.pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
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
    bench.engine.pLanguage = nullptr;
  }
  BenchEngine bench{"profile"};
  Language language;
  ContextManager* manager = nullptr;
};

void BM_ProfileScreensFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.bench.frame(*scene.manager);
}
BENCHMARK(BM_ProfileScreensFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
