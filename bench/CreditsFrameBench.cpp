// One frame of the main menu's credits at their start: the whole list built (the heading's
// three copies and 147 rows of two copies at high detail), every row moved, faded and
// re-transformed, and the visible ones drawn through the list's tilted camera. The list is held
// still so that every iteration does the work of the first frame, the busiest one. Runs
// headless in a private data folder (the application object reads and writes its per-user files).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "game/app/GlobalGame.h"
#include "platform/window/MainWindow.h"
#include "text/Language.h"
#include "ui/CreditsScreen.h"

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

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    s.bSimulate256x256TextureHW = false;  // the glyph sheet stays one texture
    engine.pLogger = new Logger();
    engine.pFileManager = new FileManager();
    engine.pFileManager->bDirectDisk = true;
    engine.pFileManager->bUseWad = false;
    engine.pOxaGraphics = new OxaGraphics(s);
    engine.pSettings = new MemoryIniFile(dataHome + "/bench.cfg");
    engine.pOxaInput = new OxaInput();
    engine.pResourceManager = new ResourceManager();
    engine.pLanguage = new Language();
    engine.pLanguage->setCurrentLanguage(0);
    glyphs = new Texture(writeGlyphs(dataHome), TEXTURE_ALPHA);
    font = new FontQuad();
    font->addSourceTexture(glyphs, '!');
    engine.pResourceManager->addResource("fontMedium", font);
    engine.pResourceManager->addResource("fontLarge", font);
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
    delete font;
    delete glyphs;
    delete engine.pLanguage;
    engine.pLanguage = nullptr;
    delete engine.pResourceManager;
    engine.pResourceManager = nullptr;
    delete engine.pOxaInput;
    engine.pOxaInput = nullptr;
    delete engine.pOxaGraphics;
    engine.pOxaGraphics = nullptr;
    delete engine.pSettings;
    engine.pSettings = nullptr;
    delete engine.pFileManager;
    engine.pFileManager = nullptr;
    delete engine.pLogger;
    engine.pLogger = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dataHome, ec);
    platform::destroyMainWindow();
  }
  static std::string makeDataHome() {
    const std::string name = "bvm-credits-bench-" + std::to_string(::getpid());
    std::string d = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::create_directories(d);
    setenv("XDG_DATA_HOME", d.c_str(), 1);
    return d;
  }
  std::string dataHome = makeDataHome();
  Oxa engine;
  Texture* glyphs = nullptr;
  FontQuad* font = nullptr;
  CreditsScreen* credits = nullptr;
};

void BM_CreditsFrame(benchmark::State& state) {
  Scene scene;
  // Bring the first rows into view, where they are drawn.
  scene.credits->scrollVelocity = Vector3(0, 20, 0);
  for (int i = 0; i < 40; ++i) {
    scene.engine.timer.previousFrameStart = scene.engine.timer.frameStart;
    scene.engine.timer.frameStart += 0.5;
    scene.credits->tickRoot(0.0, 0.0);
  }
  scene.credits->scrollVelocity = Vector3(0, 0, 0);
  OxaGraphics* g = scene.engine.pOxaGraphics;
  for (auto _ : state) {
    OxaTimer& timer = scene.engine.timer;
    timer.previousFrameStart = timer.frameStart;
    timer.frameStart += 1.0 / 60;
    ++scene.engine.frameCount;
    scene.credits->tickRoot(0.0, 0.0);
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.credits->renderRoot();
    g->dxDevice->EndScene();
    g->flip();
  }
  state.counters["rows"] = double(BasicLink::count(scene.credits->lines));
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
