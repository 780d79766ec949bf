// One menu frame through the screen stack: a scrolling star field on the top screen, the mouse
// pointer and the spiral wipe, ticked and drawn as the engine frame does.
#include "BenchEngine.h"
#include <benchmark/benchmark.h>

#include "app/GlobalGame.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/SpiralWipe.h"
#include "engine/media/Starfield.h"

namespace {

struct Scene {
  Scene() {
    bench.own(new Texture(32, 32), "mousePointer");
    Texture* stars = bench.own(new Texture(256, 256));
    bench.engine.pResourceManager->addResource("starfield:0", stars->skins[0]);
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
  }
  BenchEngine bench{"overlay"};
  ContextManager* manager = nullptr;
  Context screen;
  Starfield* field = nullptr;
};

void BM_OverlayFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.manager->spiralWipe->value = scene.manager->spiralWipe->target = float(state.range(0)) / 10;
    scene.bench.frame(*scene.manager);
  }
}
// The argument is the wipe's cover in tenths: none, halfway, full.
BENCHMARK(BM_OverlayFrame)->Arg(0)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
