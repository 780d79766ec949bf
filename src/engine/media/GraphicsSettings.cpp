#include "engine/media/GraphicsSettings.h"

#include "engine/core/MemoryIniFile.h"

namespace {
const char* const SECTION = "OxaGraphics";

int readInt(MemoryIniFile& f, const char* key, int fallback) {
  if (!f.hasKey(SECTION, key)) f.setInt(SECTION, key, fallback);
  return f.getInt(SECTION, key);
}
double readDouble(MemoryIniFile& f, const char* key, double fallback) {
  if (!f.hasKey(SECTION, key)) f.setDouble(SECTION, key, fallback);
  return f.getDouble(SECTION, key);
}
bool readBool(MemoryIniFile& f, const char* key, bool fallback) {
  if (!f.hasKey(SECTION, key)) f.setBool(SECTION, key, fallback);
  return f.getBool(SECTION, key);
}
}  // namespace

GraphicsSettings readGraphicsSettings(MemoryIniFile& f) {
  GraphicsSettings d, s;
  s.screenWidth = readInt(f, "screenWidth", d.screenWidth);
  s.screenHeight = readInt(f, "screenHeight", d.screenHeight);
  s.texelAlignmentX = readDouble(f, "texelAlignment.x", d.texelAlignmentX);
  s.texelAlignmentY = readDouble(f, "texelAlignment.y", d.texelAlignmentY);
  s.texelAlignmentZ = readDouble(f, "texelAlignment.z", d.texelAlignmentZ);
  s.bFullScreen = readBool(f, "bFullScreen", d.bFullScreen);
  s.bBilinearFilter = readBool(f, "bBilinearFilter", d.bBilinearFilter);
  s.bUseReferenceDevice = readBool(f, "bUseReferenceDevice", d.bUseReferenceDevice);
  s.bUseHardwareTL = readBool(f, "bUseHardwareTL", d.bUseHardwareTL);
  s.bUseVSync = readBool(f, "bUseVSync", d.bUseVSync);
  s.bEnableFontCache = readBool(f, "bEnableFontCache", d.bEnableFontCache);
  s.bBrokenAlphaOp = readBool(f, "bBrokenAlphaOp", d.bBrokenAlphaOp);
  s.bTFACTORSupport = readBool(f, "bTFACTORSupport", d.bTFACTORSupport);
  s.bSimulate256x256TextureHW = readBool(f, "bSimulate256x256TextureHW", d.bSimulate256x256TextureHW);
  return s;
}

void writeGraphicsSettings(MemoryIniFile& f, const GraphicsSettings& s) {
  f.setInt(SECTION, "screenWidth", s.screenWidth);
  f.setInt(SECTION, "screenHeight", s.screenHeight);
  f.setBool(SECTION, "bFullScreen", s.bFullScreen);
  f.setBool(SECTION, "bBilinearFilter", s.bBilinearFilter);
  f.setBool(SECTION, "bUseVSync", s.bUseVSync);
  f.setDouble(SECTION, "texelAlignment.x", s.texelAlignmentX);
  f.setDouble(SECTION, "texelAlignment.y", s.texelAlignmentY);
  f.setDouble(SECTION, "texelAlignment.z", s.texelAlignmentZ);
}
