// libFuzzer target: the frames of a texture, from its side file on disk (text sections
// "Skin n") or from the side file's binary form inside an archive (".ini.preload"); the first
// input byte picks which. A frame outside its image, a missing key or a cut-off preload is
// the program's own broken data and ends on the fatal path (the unit tests cover that), so
// the target hands the reader only files whose frames the format allows and checks that
// every one becomes exactly the frame it describes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/TextUtils.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

namespace {

constexpr int32_t WIDTH = 256;
constexpr int32_t HEIGHT = 128;

struct Frame {
  int32_t left, top, width, height;
};

bool inside(const Frame& f) {
  return f.width > 0 && f.height > 0 && f.left >= 0 && f.top >= 0 && f.left <= WIDTH - f.width &&
         f.top <= HEIGHT - f.height;
}

// The frames a side file describes, or false when the reader would refuse it.
bool framesOfSideFile(const std::string& path, std::vector<Frame>& frames) {
  MemoryIniFile ini(path);
  const int n = static_cast<int>(ini.sections.size());
  for (int i = 0; i < n; ++i) {
    const std::string section = formatString("Skin %d", i);
    for (const char* key : {"left", "top", "width", "height"})
      if (!ini.hasKey(section, key)) return false;
    Frame f{ini.getInt(section, "left"), ini.getInt(section, "top"), ini.getInt(section, "width"),
            ini.getInt(section, "height")};
    if (!inside(f)) return false;
    frames.push_back(f);
  }
  return true;
}

bool framesOfPreload(const uint8_t* data, size_t size, std::vector<Frame>& frames) {
  if (size < 20) return false;
  const int64_t n = static_cast<int32_t>(fuzzsupport::readU32(data + 16));
  if (n < 0 || 20 + n * 24 > static_cast<int64_t>(size)) return false;
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t* r = data + 20 + i * 24;
    Frame f{static_cast<int32_t>(fuzzsupport::readU32(r)), static_cast<int32_t>(fuzzsupport::readU32(r + 4)),
            static_cast<int32_t>(fuzzsupport::readU32(r + 8)), static_cast<int32_t>(fuzzsupport::readU32(r + 12))};
    if (!inside(f)) return false;
    frames.push_back(f);
  }
  return true;
}

// Frames are drawn with the device's vertex buffers: a headless window for the whole run.
void startGraphics(Oxa& engine) {
  if (engine.pOxaGraphics) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  fuzzsupport::drawInOneThread();
  GraphicsSettings s;
  s.bFullScreen = false;
  s.screenWidth = 320;
  s.screenHeight = 240;
  engine.pOxaGraphics = new OxaGraphics(s);
}

// An archive holding one stored entry.
std::vector<uint8_t> archiveOf(const std::string& name, const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  u32(WAD_VERSION);
  u32(1);
  std::string field = name;
  field.resize(WAD_NAME_LENGTH, '\0');
  out.insert(out.end(), field.begin(), field.end());
  u32(8 + WAD_ENTRY_LENGTH);
  u32(static_cast<uint32_t>(size));
  u32(static_cast<uint32_t>(size));
  out.insert(out.end(), data, data + size);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzsupport::FileEngine& e = fuzzsupport::fileEngine();
  startGraphics(e.engine);
  const bool preload = data[0] & 1;
  ++data, --size;
  const std::string image = e.folder + "frames.tga";
  std::vector<Frame> frames;
  FileManager* loose = e.files;
  FileManager archived;
  if (preload) {
    if (!framesOfPreload(data, size, frames)) return 0;
    const std::vector<uint8_t> wad = archiveOf("frames.tga.ini.preload", data, size);
    const std::string path = e.write("frames.wad", wad.data(), wad.size());
    if (!archived.useWad(path)) std::abort();
    e.engine.pFileManager = &archived;
  } else {
    e.write("frames.tga.ini", data, size);
    if (!framesOfSideFile(image + ".ini", frames)) return 0;
  }
  Texture texture;
  texture.width = texture.realWidth = texture.requestedWidth = WIDTH;
  texture.height = texture.realHeight = texture.requestedHeight = HEIGHT;
  texture.loadSkins(preload ? std::string("frames.tga.ini") : image + ".ini");
  e.engine.pFileManager = loose;
  if (texture.skins.size() != frames.size()) std::abort();
  for (size_t i = 0; i < frames.size(); ++i) {
    const Rect r = static_cast<Quad*>(texture.skins[i])->textureRect;
    const Frame& f = frames[i];
    if (r.left != f.left || r.top != f.top || r.width() != f.width || r.height() != f.height) std::abort();
  }
  return 0;
}
