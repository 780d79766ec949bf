#pragma once
// An engine for the screens and widgets: graphics with fixture textures, the settings file,
// input, the resource registry, the pointer dispatcher and the application object (per-user
// files in the test's private data folder). Frames are driven by hand.
#include <string>
#include <vector>

#include "../engine/media/TextureFixture.h"
#include "engine/core/Context.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PointerDispatcher.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "app/GlobalGame.h"

class UiFixture : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    files->bDirectDisk = true;
    engine->maxFrameDuration = 0.5;
    engineservices::Options o;
    o.settingsFile = home.dataFolder() + "BVM.cfg";
    engineservices::start(*engine, SERVICES, o);
    input = engine->pOxaInput;
    resources = engine->pResourceManager;
    global = app = new GlobalGame();
    poll(0.0);  // devices start unacquired: the first poll acquires them
  }
  void TearDown() override {
    if (engine) {
      global = nullptr;
      delete app;
      engineservices::stop(*engine, engineservices::POINTER | engineservices::RESOURCES);
      resources = nullptr;
      for (Texture* t : textures) delete t;
      engineservices::stop(*engine, SERVICES);
      input = nullptr;
    }
    TextureFixture::TearDown();
  }

  // The engine's frame clock moves on and the input is polled, as at the start of a frame.
  void poll(double seconds) {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += seconds;
    ++engine->frameCount;
    input->poll();
  }
  // One ticked frame of the given length on a root context.
  void frame(Context& root, double seconds = 0.0625) {
    poll(seconds);
    root.tickRoot(0.0, 0.0);
  }

  // A texture of the pattern image with one frame per rectangle {left, top, width, height}
  // (one frame over the whole image when none are given), registered with its frames as
  // "<name>" and "<name>:<i>".
  Texture* addTexture(const std::string& name, int w, int h, const std::vector<std::vector<int>>& frames = {},
                      uint32_t (*pixel)(int, int) = pattern) {
    const std::string path = writeImage(name + ".tga", w, h, pixel);
    if (!frames.empty()) {
      std::string ini;
      for (size_t i = 0; i < frames.size(); ++i)
        ini += formatString("[Skin %d]\nleft=%d\ntop=%d\nwidth=%d\nheight=%d\n", int(i), frames[i][0], frames[i][1],
                            frames[i][2], frames[i][3]);
      writeText(path + ".ini", ini);
    }
    Texture* t = new Texture(path, 0);
    textures.push_back(t);
    resources->addResource(name, t);
    for (size_t i = 0; i < t->skins.size(); ++i) resources->addResource(resourceFrameName(name, int(i)), t->skins[i]);
    return t;
  }

  static constexpr unsigned SERVICES = engineservices::SETTINGS | engineservices::RESOURCES |
                                       engineservices::POINTER | engineservices::INPUT;
  OxaInput* input = nullptr;
  ResourceManager* resources = nullptr;
  Global* app = nullptr;
  std::vector<Texture*> textures;
};
