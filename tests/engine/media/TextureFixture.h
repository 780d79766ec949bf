#pragma once
// Graphics with a file manager reading loose files from a private folder, fixture images
// written there as TGA with their side files, and the back buffer read back through the
// default camera (world (0, 0) is pixel (400, 300), y upwards).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "GraphicsFixture.h"
#include "engine/core/FileManager.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

class TextureFixture : public GraphicsFixture {
 protected:
  // The real device's limits unless a test asks for the 256 x 256 simulation; point
  // sampling, so that a texel that is not on a pixel centre still shows as itself.
  static GraphicsSettings unlimited() {
    GraphicsSettings s = windowed();
    s.bSimulate256x256TextureHW = false;
    s.bBilinearFilter = false;
    return s;
  }
  void SetUp() override { startWith(unlimited()); }
  void startWith(const GraphicsSettings& s) {
    start(s);
    folder = testsupport::makeTempDir("texture");
    engineservices::Options o;
    o.bDirectDisk = false;
    engineservices::start(*engine, engineservices::FILES, o);
    files = engine->pFileManager;
    files->bUseWad = false;
    camera = std::make_unique<Camera>();
    camera->render();
    gfx->clear(0xFF000000);
  }
  void TearDown() override {
    camera.reset();
    if (engine) {
      engineservices::stop(*engine, engineservices::FILES);
      files = nullptr;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    GraphicsFixture::TearDown();
  }
  // An opaque image whose pixel (x, y), rows from the top, is pixel(x, y); written as TGA.
  std::string writeImage(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    MemoryImageFile image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.pImageData[y * w + x] = pixel(x, y);
    std::string path = folder + "/" + name;
    image.saveTGA(path);
    return path;
  }
  static uint32_t pattern(int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40; }
  void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::unique_ptr<MemoryImageFile> grab() {
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    return image;
  }
  // Each channel within tol of the expected one.
  static bool near(uint32_t got, uint32_t want, int tol) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tol) return false;
    return true;
  }
  static uint32_t at(const MemoryImageFile& img, int x, int y) { return img.pImageData[y * img.width + x]; }
  static Quad* frame(Texture& t, int i) { return static_cast<Quad*>(t.skins.at(size_t(i))); }

  std::string folder;
  FileManager* files = nullptr;
  std::unique_ptr<Camera> camera;
};
