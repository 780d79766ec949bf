// A busy wave's drawing: thousands of textured sprites, each its own four-vertex buffer drawn as a
// triangle strip through the default camera, as skins and quads draw them. Beside it, a bare SDL
// and GL loop draws the same picture (sprites, texture, colours, window) in one vertex array, so
// the engine's figure reads as a ratio to what the driver itself costs. Each checks once that
// its sprites light pixels: a picture the alpha test throws away measures only submission.
// Runs headless (the offscreen video driver unless one is chosen).
#include "BareQuadLoop.h"
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/media/VertexBuffer.h"
#include "platform/window/MainWindow.h"

namespace {
using namespace barequads;

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    // The texture at its own size: the sprites' coordinates span exactly its texels.
    s.bSimulate256x256TextureHW = false;
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(engine, engineservices::GRAPHICS, o);
    texture = std::make_unique<Texture>(TEXELS, TEXELS);
    MemoryImageFile image(TEXELS, TEXELS);
    const std::vector<uint32_t> texels = bulletTexels();
    for (size_t i = 0; i < texels.size(); ++i) image.pImageData[i] = texels[i];
    texture->copyImageData(&image, nullptr, nullptr);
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
      float x, y;
      spriteCorner(i, &x, &y);
      const float s = SPRITE;
      const float c[4][3] = {{x, y + s, 0}, {x + s, y + s, 0}, {x, y, 0}, {x + s, y, 0}};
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
  // Presents unless the picture is wanted before it goes.
  auto drawFrame = [&](std::vector<uint32_t>* picture) {
    const int frame = ++scene.engine.frameCount;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.camera->render();
    g->resetWorldTransform();
    for (size_t i = 0; i < scene.sprites.size(); ++i) {
      scene.sprites[i]->setColor(spriteColor(frame, int(i)), false);
      scene.sprites[i]->draw(scene.texture.get(), 4, 0, 4);
    }
    g->dxDevice->EndScene();
    if (picture) readEnginePicture(g, picture);
    g->flip();
  };
  std::vector<uint32_t> picture;
  drawFrame(&picture);
  const int lit = litPixels(picture);
  if (lit == 0) {
    state.SkipWithError("no sprite pixel is lit: the figure would measure submission only");
    return;
  }
  for (auto _ : state) drawFrame(nullptr);
  state.counters["litPixels"] = lit;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSprites)->Arg(1)->Arg(1000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_DrawSpritesBareGL(benchmark::State& state) {
  BareLoop loop(int(state.range(0)));
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  std::vector<uint32_t> picture;
  loop.drawFrame(&picture);
  const int lit = litPixels(picture);
  if (lit == 0) {
    state.SkipWithError("no sprite pixel is lit: the figure would measure submission only");
    return;
  }
  for (auto _ : state) loop.drawFrame(nullptr);
  state.counters["litPixels"] = lit;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSpritesBareGL)->Arg(1)->Arg(1000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
