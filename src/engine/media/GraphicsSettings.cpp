/*
 * Carries the graphics settings between a MemoryIniFile and a GraphicsSettings struct, finding
 * each key through the rows of OXA_GRAPHICS_SETTINGS. Reading fills the whole struct, while
 * writing stores only part of it.
 */
#include "engine/media/GraphicsSettings.h"

#include "engine/core/EngineSettings.h"
#include "engine/core/MemoryIniFile.h"

// A new field needs its own line here, under the same key as its row; without one it silently
// keeps the struct's initial value.
GraphicsSettings readGraphicsSettings(MemoryIniFile& f) {
  const SettingsTable& rows = OXA_GRAPHICS_SETTINGS;
  GraphicsSettings s;
  s.screenWidth = f.readInt(rows, "screenWidth");
  s.screenHeight = f.readInt(rows, "screenHeight");
  s.texelAlignmentX = f.readDouble(rows, "texelAlignment.x");
  s.texelAlignmentY = f.readDouble(rows, "texelAlignment.y");
  s.texelAlignmentZ = f.readDouble(rows, "texelAlignment.z");
  s.bFullScreen = f.readBool(rows, "bFullScreen");
  s.bBilinearFilter = f.readBool(rows, "bBilinearFilter");
  s.bUseReferenceDevice = f.readBool(rows, "bUseReferenceDevice");
  s.bUseHardwareTL = f.readBool(rows, "bUseHardwareTL");
  s.bUseVSync = f.readBool(rows, "bUseVSync");
  s.bEnableFontCache = f.readBool(rows, "bEnableFontCache");
  s.bBrokenAlphaOp = f.readBool(rows, "bBrokenAlphaOp");
  s.bTFACTORSupport = f.readBool(rows, "bTFACTORSupport");
  s.bSimulate256x256TextureHW = f.readBool(rows, "bSimulate256x256TextureHW");
  return s;
}

void writeGraphicsSettings(MemoryIniFile& f, const GraphicsSettings& s) {
  const SettingsTable& rows = OXA_GRAPHICS_SETTINGS;
  // The keys read above but not written here are not stored, so a change to those fields in memory
  // is lost at shutdown.
  f.writeInt(rows, "screenWidth", s.screenWidth);
  f.writeInt(rows, "screenHeight", s.screenHeight);
  f.writeBool(rows, "bFullScreen", s.bFullScreen);
  f.writeBool(rows, "bBilinearFilter", s.bBilinearFilter);
  f.writeBool(rows, "bUseVSync", s.bUseVSync);
  f.writeDouble(rows, "texelAlignment.x", s.texelAlignmentX);
  f.writeDouble(rows, "texelAlignment.y", s.texelAlignmentY);
  f.writeDouble(rows, "texelAlignment.z", s.texelAlignmentZ);
}
