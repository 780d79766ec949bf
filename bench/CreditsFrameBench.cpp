// One frame of the main menu's credits at their start: the whole list built (the heading's
// three copies and 147 rows of two copies at high detail), every row moved, faded and
// re-transformed, and the visible ones drawn through the list's tilted camera. The list is held
// still so that every iteration does the work of the first frame, the busiest one.
#include "BenchEngine.h"
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/TextUtils.h"
#include "engine/media/MemoryImageFile.h"
#include "app/GlobalGame.h"
#include "text/Language.h"
#include "ui/startup/CreditsScreen.h"

namespace {

// Glyphs for every byte from '!' up, 10 x 16, solid white.
std::string writeGlyphs(const std::string& folder) {
  const int count = 256 - '!', w = 10, h = 16, perRow = 32, rows = (count + perRow - 1) / perRow;
  MemoryImageFile image(perRow * w, rows * h);  // small enough for one device texture
  for (int i = 0; i < perRow * w * rows * h; ++i) image.pImageData[i] = 0xFFFFFFFF;
  const std::string path = folder + "/glyphs.tga";
  image.saveTGA(path);
  std::string ini;
  for (int i = 0; i < count; ++i)
    ini += formatString("[Skin %d]\nleft=%d\ntop=%d\nwidth=%d\nheight=%d\n", i, i % perRow * w, i / perRow * h, w, h);
  FILE* f = std::fopen((path + ".ini").c_str(), "wb");
  std::fwrite(ini.data(), 1, ini.size(), f);
  std::fclose(f);
  return path;
}

GraphicsSettings oneTextureGlyphs() {
  GraphicsSettings s = benchDisplaySettings();
  s.bSimulate256x256TextureHW = false;  // the glyph sheet stays one texture
  return s;
}

struct Scene {
  Scene() {
    bench.engine.pFileManager->bUseWad = false;
    bench.engine.pLanguage = &language;
    language.setCurrentLanguage(0);
    Texture* glyphs = bench.own(new Texture(writeGlyphs(bench.dataHome), TEXTURE_ALPHA));
    FontQuad* font = bench.own(new FontQuad(), "fontMedium");
    bench.engine.pResourceManager->addResource("fontLarge", font);
    font->addSourceTexture(glyphs, '!');
    global = new GlobalGame();
    global->settings.detail = 1;
    credits = new CreditsScreen();
    credits->buildCredits();
    credits->scrollVelocity = Vector3(0, 0, 0);
  }
  ~Scene() {
    delete credits;
    delete global;
    global = nullptr;
    bench.engine.pLanguage = nullptr;
  }
  BenchEngine bench{"credits", oneTextureGlyphs()};
  Language language;
  CreditsScreen* credits = nullptr;
};

void BM_CreditsFrame(benchmark::State& state) {
  Scene scene;
  // Bring the first rows into view, where they are drawn.
  scene.credits->scrollVelocity = Vector3(0, 20, 0);
  for (int i = 0; i < 40; ++i) {
    scene.bench.engine.timer.previousFrameStart = scene.bench.engine.timer.frameStart;
    scene.bench.engine.timer.frameStart += 0.5;
    scene.credits->tickRoot(0.0, 0.0);
  }
  scene.credits->scrollVelocity = Vector3(0, 0, 0);
  for (auto _ : state) scene.bench.frame(*scene.credits);
  state.counters["rows"] = double(BasicLink::count(scene.credits->lines));
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
