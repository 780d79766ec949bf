#pragma once
// What the file-reading fuzz targets share: one private folder for the files they write (the
// readers take paths), the per-user data folder pointed there, and an engine whose file
// manager reads loose files. No log: a long run would fill the disk with refusals. And how
// every target that draws starts its renderer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "engine/core/FileManager.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"

namespace fuzzsupport {

class FileEngine {
 public:
  FileEngine() : folder(home.path() + "/") {
    files = new FileManager();
    files->bUseWad = false;
    engine.pFileManager = files;
  }
  ~FileEngine() {
    engine.pFileManager = nullptr;
    delete files;
    delete engine.pOxaGraphics;  // when a target started one
    engine.pOxaGraphics = nullptr;
  }
  std::string write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string path = folder + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }

  testsupport::ScopedDataHome home;
  std::string folder;
  Oxa engine;
  FileManager* files = nullptr;
};

// Lives for the whole run, as the engine of a real session does; its folder goes at exit.
inline FileEngine& fileEngine() {
  static FileEngine e;
  return e;
}

// The software renderer draws in the calling thread and keeps no shader cache on disk: the
// allocations of its threads would move the target's heap from run to run, and with it what
// a run does.
inline void drawInOneThread() {
  setenv("LP_NUM_THREADS", "0", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

inline uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace fuzzsupport
