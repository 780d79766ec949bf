// A busy explosion's frame: 2,000 live particles and 300 bending effect quads, each ticked and
// drawn every frame through the engine's tree, camera and device. Beside it, the bare SDL and
// GL loop of the sprite benchmark draws the same quads in one array: the corners of the
// engine's first frame (turned particles, bent strips) with the engine's texture filter, so that
// both light the same pixels and the effects' cost reads as a ratio to what the driver itself
// costs (the target: under 1.5). Runs headless.
#include "BareQuadLoop.h"
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/media/VertexBuffer.h"
#include "game/effects/AnimatedParticle.h"
#include "game/quads/EffectQuad.h"
#include "platform/d3dx/D3DX8Math.h"
#include "platform/window/MainWindow.h"

namespace {
using namespace barequads;

constexpr int PARTICLES = 2000, QUADS = 300;
constexpr double FRAME = 1.0 / 60;

struct EffectsScene {
  EffectsScene() {
    GraphicsSettings s = benchDisplaySettings();
    s.bSimulate256x256TextureHW = false;
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(engine, engineservices::GRAPHICS, o);
    engine.pResourceManager = new ResourceManager();
    texture = std::make_unique<Texture>(TEXELS, TEXELS);
    MemoryImageFile image(TEXELS, TEXELS);
    const std::vector<uint32_t> texels = bulletTexels();
    for (size_t i = 0; i < texels.size(); ++i) image.pImageData[i] = texels[i];
    texture->copyImageData(&image, nullptr, nullptr);
    for (int i = 0; i < PARTICLES; ++i) layer.addChild(particle(i));
    for (int i = 0; i < QUADS; ++i) {
      auto* r = new Renderable();
      auto* q = new EffectQuad();
      q->copyFrom(*static_cast<Quad*>(texture->skins[0]));
      r->pSkin = q;
      r->bOwnsSkin = true;
      float x, y;
      spriteCorner(PARTICLES + i, &x, &y);
      r->position = Vector3(x + SPRITE / 2.0f, y + SPRITE / 2.0f, 0);
      r->scale = Vector3(0.5f, 0.5f, 1);
      r->updateXform();
      quads.push_back(r);
      layer.addChild(r);
    }
  }
  ~EffectsScene() {
    layer.destroyChildren();
    delete engine.pResourceManager;
    engine.pResourceManager = nullptr;
    texture.reset();
    camera.reset();
    engineservices::stop(engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
  }
  // A particle the size of a sprite (the 32-texel texture at half size), living about a minute.
  AnimatedParticle* particle(int i) {
    float x, y;
    spriteCorner(i, &x, &y);
    return new AnimatedParticle(x + SPRITE / 2.0f, y + SPRITE / 2.0f, 0, 8, float(i), 0.5f, spriteColor(0, i),
                                texture.get(), 1.0 / 60 + 0.001 * (i % 7));
  }
  // Ticks the layer (particles that have played out are replaced, so 2,000 stay live), bends the
  // quads, and draws the frame; presents unless the picture is wanted first.
  void frame(std::vector<uint32_t>* picture) {
    const int n = ++engine.frameCount;
    layer.tick(double(n) * FRAME, FRAME);
    int live = 0;
    for (OxaBase* c = layer.getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) live += 1;
    for (int i = live; i < PARTICLES + QUADS; ++i) layer.addChild(particle(n + i));
    for (size_t i = 0; i < quads.size(); ++i) {
      static_cast<EffectQuad*>(quads[i]->pSkin)->setBend(std::sin(float(n + int(i)) * 0.05f));
      quads[i]->color = spriteColor(n, int(i));
    }
    OxaGraphics* g = engine.pOxaGraphics;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    camera->render();
    g->resetWorldTransform();
    layer.render();
    g->dxDevice->EndScene();
    if (picture) readEnginePicture(g, picture);
    g->flip();
  }
  // Every drawable's four corners as drawn now: its skin's vertices through its transform (the
  // default camera shows one world unit a pixel). Empty if a drawable is not a four-corner strip.
  std::vector<BareQuad> corners() {
    std::vector<BareQuad> out;
    for (OxaBase* c = layer.getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) {
      const auto* r = static_cast<Renderable*>(c);
      if (!r->pSkin || r->pSkin->vertexBuffer.vertices != 4) return {};
      BareQuad q;
      for (int k = 0; k < 4; ++k) {
        const Vertex& v = r->pSkin->vertexBuffer.pVertices[k];
        Vector3 p(v.x, v.y, v.z), world;
        D3DXVec3TransformCoord(&world, &p, &r->xform);
        q.x[k] = world.x, q.y[k] = world.y, q.u[k] = v.u, q.v[k] = v.v;
      }
      out.push_back(q);
    }
    return out;
  }
  Oxa engine;
  std::unique_ptr<Camera> camera = std::make_unique<Camera>();
  std::unique_ptr<Texture> texture;
  OxaBase layer;
  std::vector<Renderable*> quads;  // in the layer, which owns them
};

void BM_EffectsFrame(benchmark::State& state) {
  seedGameRandom(1);
  EffectsScene scene;
  std::vector<uint32_t> picture;
  scene.frame(&picture);
  const int lit = litPixels(picture);
  if (lit == 0) {
    state.SkipWithError("no effect pixel is lit: the figure would measure submission only");
    return;
  }
  const IDirect3DDevice8* device = scene.engine.pOxaGraphics->dxDevice;
  const uint64_t batches = device->debugBatchesDrawn;
  for (auto _ : state) scene.frame(nullptr);
  state.counters["litPixels"] = lit;
  // One GL draw a frame while every quad shares texture and state.
  state.counters["glDrawsPerFrame"] = double(device->debugBatchesDrawn - batches) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * (PARTICLES + QUADS));
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMillisecond);

void BM_EffectsBareGL(benchmark::State& state) {
  // The engine's first frame, as BM_EffectsFrame draws it, gives the quads and the pixels to match.
  std::vector<BareQuad> quads;
  int engineLit = 0;
  bool bilinear = false;
  {
    seedGameRandom(1);
    EffectsScene scene;
    std::vector<uint32_t> picture;
    scene.frame(&picture);
    engineLit = litPixels(picture);
    quads = scene.corners();
    bilinear = scene.engine.pOxaGraphics->bBilinearFilter;
  }
  if (quads.size() != size_t(PARTICLES + QUADS)) {
    state.SkipWithError("the engine's frame is not made of four-corner quads");
    return;
  }
  BareLoop loop(quads, bilinear);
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
  // Edge pixels may round either way between the two pipelines; more than that is another picture.
  if (std::abs(lit - engineLit) > engineLit / 100) {
    state.SkipWithError("the bare loop lights other pixels than the engine's frame");
    return;
  }
  for (auto _ : state) loop.drawFrame(nullptr);
  state.counters["litPixels"] = lit;
  state.counters["engineLitPixels"] = engineLit;
  state.SetItemsProcessed(state.iterations() * (PARTICLES + QUADS));
}
BENCHMARK(BM_EffectsBareGL)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
