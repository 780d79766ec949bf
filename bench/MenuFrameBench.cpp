// One frame of a busy menu through the screen stack: a screen of menu buttons, one of them
// under the pointer with its glow and hint, every caption and the pointer, ticked and drawn as
// the engine frame does.
#include "BenchEngine.h"
#include <benchmark/benchmark.h>

#include "engine/media/Camera.h"
#include "app/GlobalGame.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuScreen.h"

namespace {

struct Scene {
  Scene() {
    bench.engine.pOxaGraphics->bTextShadows = true;
    bench.addWidgetStandIns();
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
    bench.engine.pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  ~Scene() {
    delete manager;
    screen.destroyChildren();
    delete global;
    global = nullptr;
  }
  BenchEngine bench{"menu"};
  ContextManager* manager = nullptr;
  MenuScreen screen;
};

void BM_MenuFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.bench.frame(*scene.manager);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
