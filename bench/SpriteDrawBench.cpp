// A busy wave's drawing: thousands of textured sprites, each its own four-vertex buffer drawn as a
// triangle strip through the default camera, as skins and quads draw them. Runs headless
// (the offscreen video driver unless one is chosen).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "engine/media/Camera.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/media/VertexBuffer.h"
#include "platform/window/MainWindow.h"

namespace {

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(engine, engineservices::GRAPHICS, o);
    texture = std::make_unique<Texture>(32, 32);
  }
  ~Scene() {
    sprites.clear();
    texture.reset();
    camera.reset();
    engineservices::stop(engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
  }
  void makeSprites(int count) {
    sprites.clear();
    for (int i = 0; i < count; ++i) {
      auto vb = std::make_unique<VertexBuffer>(4);
      float x = float((i * 37) % 760 - 380), y = float((i * 53) % 560 - 280);
      const float c[4][3] = {{x, y + 16, 0}, {x + 16, y + 16, 0}, {x, y, 0}, {x + 16, y, 0}};
      for (int k = 0; k < 4; ++k) vb->pVertices[k] = Vertex{c[k][0], c[k][1], 0, 0xFFFFFFFF, float(k & 1), float(k >> 1)};
      vb->update();
      sprites.push_back(std::move(vb));
    }
  }
  Oxa engine;
  std::unique_ptr<Camera> camera = std::make_unique<Camera>();
  std::unique_ptr<Texture> texture;
  std::vector<std::unique_ptr<VertexBuffer>> sprites;
};

void BM_DrawSprites(benchmark::State& state) {
  Scene scene;
  scene.makeSprites(int(state.range(0)));
  OxaGraphics* g = scene.engine.pOxaGraphics;
  for (auto _ : state) {
    ++scene.engine.frameCount;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.camera->render();
    g->resetWorldTransform();
    for (size_t i = 0; i < scene.sprites.size(); ++i) {
      // Every sprite changes colour each frame, as flashing enemies and fading bullets do.
      scene.sprites[i]->setColor(0xFF000000u | uint32_t((scene.engine.frameCount + int(i)) & 0xFFFFFF), false);
      scene.sprites[i]->draw(scene.texture.get(), 4, 0, 4);
    }
    g->dxDevice->EndScene();
    g->flip();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSprites)->Arg(1)->Arg(1000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
