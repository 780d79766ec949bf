// A full-screen background too large for one device texture: a 1024 x 768 image under the
// 256 x 256 simulation is a mosaic of 20 parts, drawn every frame in the owner's changing
// colour; against the same image as one quad on one texture (argument 0). Runs headless (the
// offscreen video driver unless one is chosen).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "EngineServices.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/MosaicSkin.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "platform/window/MainWindow.h"

namespace {

struct Scene {
  explicit Scene(bool simulate) {
    GraphicsSettings s = benchDisplaySettings();
    s.bSimulate256x256TextureHW = simulate;
    engineservices::Options o;
    o.graphics = &s;
    o.bDirectDisk = false;
    engineservices::start(engine, engineservices::FILES | engineservices::GRAPHICS, o);
    engine.pFileManager->bUseWad = false;
    folder = std::filesystem::temp_directory_path() / ("bvm-mosaic-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "background.tga").string();
    MemoryImageFile image(1024, 768);
    for (int i = 0; i < 1024 * 768; ++i) image.pImageData[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    image.saveTGA(path);
    texture = std::make_unique<Texture>(path, 0);
  }
  ~Scene() {
    texture.reset();
    camera.reset();
    engineservices::stop(engine, engineservices::FILES);
    engineservices::stop(engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  Oxa engine;
  std::filesystem::path folder;
  std::unique_ptr<Camera> camera = std::make_unique<Camera>();
  std::unique_ptr<Texture> texture;
};

void BM_DrawMosaicBackground(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  Skin* background = scene.texture->skins.at(0);
  MosaicSkin* mosaic = dynamic_cast<MosaicSkin*>(background);
  const int parts = mosaic ? mosaic->count : 1;
  OxaGraphics* g = scene.engine.pOxaGraphics;
  for (auto _ : state) {
    ++scene.engine.frameCount;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.camera->render();
    // A fading background: a new colour every frame re-colours all of its vertices.
    background->drawAt(0, 0, 0, 0xFF000000u | uint32_t(scene.engine.frameCount & 0xFFFFFF));
    g->dxDevice->EndScene();
    g->flip();
  }
  state.counters["parts"] = parts;
}
BENCHMARK(BM_DrawMosaicBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
