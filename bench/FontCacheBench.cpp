// A text-heavy frame: 2,000 short texts drawn each frame through a glyph-texture font, from
// its glyph cache (the normal path for texts of four bytes or more) or glyph by glyph, with
// none, some or all of the texts changing every frame. Runs headless (the offscreen video
// driver unless one is chosen).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineServices.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "platform/window/MainWindow.h"

namespace {

constexpr int TEXTS = 2000;

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    s.bSimulate256x256TextureHW = false;
    engineservices::Options o;
    o.graphics = &s;
    o.bDirectDisk = false;
    engineservices::start(engine, engineservices::FILES | engineservices::GRAPHICS, o);
    engine.pFileManager->bUseWad = false;
    font = std::make_unique<FontQuad>();
    // One glyph texture with a frame for each character of "0" to "Z", about as large as the
    // game's small font.
    const int n = 'Z' - '0' + 1, w = 9, h = 11;
    MemoryImageFile image(n * w, h);
    for (int i = 0; i < n * w * h; ++i) image.pImageData[i] = 0xFFFFFFFFu;
    std::filesystem::create_directories(folder());
    const std::string path = folder() + "/glyphs.tga";
    image.saveTGA(path);
    std::ofstream ini(path + ".ini", std::ios::binary);
    for (int i = 0; i < n; ++i)
      ini << "[Skin " << i << "]\nleft=" << i * w << "\ntop=0\nwidth=" << 7 + i % 3 << "\nheight=" << h << "\n";
    ini.close();
    glyphs = std::make_unique<Texture>(path, 0);
    font->addSourceTexture(glyphs.get(), '0');
    for (int i = 0; i < TEXTS; ++i) texts.push_back(formatString("SCORE %06d", i));
  }
  static std::string folder() {
    static const std::string dir = [] {
      std::string d = (std::filesystem::temp_directory_path() / "bvm-font-bench-XXXXXX").string();
      return std::string(mkdtemp(d.data()));
    }();
    return dir;
  }
  ~Scene() {
    font.reset();
    glyphs.reset();
    engineservices::stop(engine, engineservices::FILES);
    std::filesystem::remove_all(folder());
    camera.reset();
    engineservices::stop(engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
  }
  Oxa engine;
  std::unique_ptr<Camera> camera = std::make_unique<Camera>();
  std::unique_ptr<FontQuad> font;
  std::unique_ptr<Texture> glyphs;
  std::vector<std::string> texts;
};

// range(0): every n-th text changes each frame (0: none; 10: 200 of the 2,000); range(1): 1 draws
// through the cache.
void BM_DrawTexts(benchmark::State& state) {
  Scene scene;
  const int changeEvery = int(state.range(0));
  const uint32_t flags = state.range(1) ? 0 : TEXT_NOCACHE;
  OxaGraphics* g = scene.engine.pOxaGraphics;
  auto drawFrame = [&] {
    const int frame = ++scene.engine.frameCount;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.camera->render();
    for (int i = 0; i < TEXTS; ++i) {
      if (changeEvery && i % changeEvery == 0)
        scene.texts[size_t(i)] = formatString("SCORE %06d", (frame * TEXTS + i) % 1000000);
      const float x = float((i * 37) % 700 - 380), y = float((i * 53) % 560 - 280);
      scene.font->print(x, y, 0, 0xFFFFFFFF, flags, scene.texts[size_t(i)]);
    }
    g->dxDevice->EndScene();
    g->flip();
  };
  // The cache is filled and has grown to its working size before the frames are timed.
  for (int i = 0; i < 4; ++i) drawFrame();
  for (auto _ : state) drawFrame();
  state.counters["cacheSlots"] = double(BasicLink::count(&scene.font->cacheEntries));
  state.counters["changedTexts"] = changeEvery ? double((TEXTS + changeEvery - 1) / changeEvery) : 0.0;
  state.SetItemsProcessed(state.iterations() * TEXTS);
}
BENCHMARK(BM_DrawTexts)
    ->ArgNames({"changeEvery", "cached"})
    ->Args({0, 1})
    ->Args({100, 1})
    ->Args({10, 1})
    ->Args({0, 0})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
