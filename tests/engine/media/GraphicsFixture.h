#pragma once
// An engine with a log and a graphics object in a private data folder: windowed 800 x 600
// unless a test asks for other settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineServices.h"
#include "TestSupport.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "platform/window/MainWindow.h"

// A written image file decoded back (the tests run without a file manager).
inline std::unique_ptr<MemoryImageFile> loadImage(const std::string& path, bool headerOnly = false) {
  std::string bytes = testsupport::readFile(path);
  return std::make_unique<MemoryImageFile>(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                           headerOnly);
}

inline GraphicsSettings GraphicsFixtureSettings() {
  GraphicsSettings s;
  s.bFullScreen = false;
  s.screenWidth = 800;
  s.screenHeight = 600;
  return s;
}

class GraphicsFixture : public testing::Test {
 protected:
  static GraphicsSettings windowed() { return GraphicsFixtureSettings(); }
  void start(const GraphicsSettings& s = windowed()) {
    engine = std::make_unique<Oxa>();
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(*engine, engineservices::LOGGER | engineservices::GRAPHICS, o);
    gfx = engine->pOxaGraphics;
  }
  void TearDown() override {
    if (engine) {
      engineservices::stop(*engine, engineservices::LOGGER | engineservices::GRAPHICS);
      engine.reset();
    }
    platform::destroyMainWindow();
  }
  std::string log() const { return testsupport::readFile(home.dataFolder() + "BVM.log"); }
  bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }

  testsupport::ScopedDataHome home;
  std::unique_ptr<Oxa> engine;
  OxaGraphics* gfx = nullptr;
};
