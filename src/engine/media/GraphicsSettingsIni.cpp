/*
 * Reads and writes the settings section from a single list of keys and fields. forEachKey() hands
 * each pair to a lambda, and the field's type picks the matching put() or get() overload. A key
 * added to the list is therefore covered in both directions.
 */
#include "engine/media/GraphicsSettingsIni.h"

#include "engine/core/MemoryIniFile.h"

namespace {

constexpr const char* SECTION = "OxaGraphics";

// One row per key: how it is read and written.
template <class F>
void forEachKey(GraphicsSettings& s, F&& f) {
  f("screenWidth", s.screenWidth);
  f("screenHeight", s.screenHeight);
  f("texelAlignment.x", s.texelAlignmentX);
  f("texelAlignment.y", s.texelAlignmentY);
  f("texelAlignment.z", s.texelAlignmentZ);
  f("bFullScreen", s.bFullScreen);
  f("bBilinearFilter", s.bBilinearFilter);
  f("bUseReferenceDevice", s.bUseReferenceDevice);
  f("bUseHardwareTL", s.bUseHardwareTL);
  f("bUseVSync", s.bUseVSync);
  f("bEnableFontCache", s.bEnableFontCache);
  f("bBrokenAlphaOp", s.bBrokenAlphaOp);
  f("bTFACTORSupport", s.bTFACTORSupport);
  f("bSimulate256x256TextureHW", s.bSimulate256x256TextureHW);
}

void put(MemoryIniFile& ini, const char* key, int v) { ini.setInt(SECTION, key, v); }
void put(MemoryIniFile& ini, const char* key, double v) { ini.setDouble(SECTION, key, v); }
void put(MemoryIniFile& ini, const char* key, bool v) { ini.setBool(SECTION, key, v); }
// The reference parameters need an exact type match, so a field of a type other than int, double
// or bool does not compile.
void get(MemoryIniFile& ini, const char* key, int& v) { v = ini.getInt(SECTION, key); }
void get(MemoryIniFile& ini, const char* key, double& v) { v = ini.getDouble(SECTION, key); }
void get(MemoryIniFile& ini, const char* key, bool& v) { v = ini.getBool(SECTION, key); }

}  // namespace

GraphicsSettings readGraphicsSettings(MemoryIniFile& ini) {
  GraphicsSettings s;
  forEachKey(s, [&](const char* key, auto& field) {
    // At this point field still holds the struct's initial value, which becomes the default: a
    // missing "texelAlignment.y" is stored as -0.5 and then read back.
    if (!ini.hasKey(SECTION, key)) put(ini, key, field);
    get(ini, key, field);
  });
  return s;
}

void writeGraphicsSettings(MemoryIniFile& ini, const GraphicsSettings& settings) {
  // forEachKey() takes a non-const reference, hence the copy.
  GraphicsSettings s = settings;
  forEachKey(s, [&](const char* key, auto& field) { put(ini, key, field); });
}
