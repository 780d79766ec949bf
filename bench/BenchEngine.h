#pragma once
// The engine services a screen benchmark ticks and draws with, in a private data folder (the
// application object reads and writes its per-user files there), and the engine frame it runs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "EngineServices.h"
#include "engine/core/Context.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "platform/window/MainWindow.h"

class BenchEngine {
 public:
  explicit BenchEngine(const std::string& name, GraphicsSettings settings = benchDisplaySettings())
      : dataHome(makeDataHome(name)) {
    using namespace engineservices;
    Options o;
    o.settingsFile = dataHome + "/bench.cfg";
    o.graphics = &settings;
    start(engine, SERVICES, o);
  }
  ~BenchEngine() {
    engineservices::stop(engine, engineservices::RESOURCES);  // names the resources, owns none
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
    engineservices::stop(engine, SERVICES);
    std::error_code ec;
    std::filesystem::remove_all(dataHome, ec);
    platform::destroyMainWindow();
  }
  BenchEngine(const BenchEngine&) = delete;
  BenchEngine& operator=(const BenchEngine&) = delete;

  // A resource the benchmark keeps to the end, entered under a name when one is given.
  template <typename T>
  T* own(T* resource, const std::string& name = "") {
    owned.push_back(resource);
    if (!name.empty()) engine.pResourceManager->addResource(name, resource);
    return resource;
  }

  // One engine frame of a screen tree: input, tick, then the picture drawn and presented.
  void frame(Context& root, double dt = 1.0 / 60) {
    engine.timer.previousFrameStart = engine.timer.frameStart;
    engine.timer.frameStart += dt;
    ++engine.frameCount;
    engine.pOxaInput->poll();
    root.tickRoot(0.0, 0.0);
    OxaGraphics* g = engine.pOxaGraphics;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    root.renderRoot();
    g->dxDevice->EndScene();
    g->flip();
  }

  // Plain stand-ins for what the menu widgets draw with: the pointer, the edit-box and button
  // panels (the button's frames also under their own names), a font of 96 glyphs as every font
  // size, and the click sound.
  void addWidgetStandIns() {
    own(new Texture(32, 32), "mousePointer");
    own(framedTexture(128, 128, 128, 64, 2), "gui-game-editbox");
    Texture* button = own(framedTexture(128, 192, 128, 64, 3), "gui-game-button");
    for (int i = 0; i < 3; ++i)
      engine.pResourceManager->addResource(resourceFrameName("gui-game-button", i), button->skins[size_t(i)]);
    own(new Sound(), "mouseClick");
    Texture* glyphs = own(framedTexture(256, 128, 16, 16, 96));
    FontQuad* font = own(new FontQuad());
    font->addSourceTexture(glyphs, 32);
    for (const char* size : {"fontSmall", "fontMedium", "fontLarge"}) engine.pResourceManager->addResource(size, font);
  }

  // An empty texture cut into frames of one size, row by row.
  static Texture* framedTexture(int w, int h, int frameW, int frameH, int count) {
    Texture* t = new Texture(w, h);
    for (Skin* s : t->skins) s->destroy();
    t->skins.clear();
    for (int i = 0; i < count; ++i) {
      Quad* q = new Quad();
      q->pTexture = t;
      const int cols = w / frameW, x = (i % cols) * frameW, y = (i / cols) * frameH;
      q->setTextureRect(Rect{x, y, y + frameH, x + frameW});
      t->skins.push_back(q);
    }
    return t;
  }

  const std::string dataHome;
  Oxa engine;

 private:
  static constexpr unsigned SERVICES = engineservices::LOGGER | engineservices::FILES | engineservices::SETTINGS |
                                       engineservices::RESOURCES | engineservices::INPUT | engineservices::GRAPHICS;
  static std::string makeDataHome(const std::string& name) {
    const std::string folder = "bvm-" + name + "-bench-" + std::to_string(::getpid());
    std::string d = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::create_directories(d);
    setenv("XDG_DATA_HOME", d.c_str(), 1);
    return d;
  }
  std::vector<OxaBase*> owned;
};
