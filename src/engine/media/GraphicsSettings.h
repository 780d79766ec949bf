#pragma once
// The values of the "OxaGraphics" settings section (keys, defaults and ranges are its rows in
// EngineSettings). The graphics object starts from one of these and hands back the values to
// be saved at shutdown; the settings file reads and writes them under the names in the comments.
#include <string>

class MemoryIniFile;

struct GraphicsSettings {
  int screenWidth = -1;            // "screenWidth": negative means the desktop's width
  int screenHeight = -1;           // "screenHeight"
  double texelAlignmentX = 0.5;    // "texelAlignment.x"
  double texelAlignmentY = -0.5;   // "texelAlignment.y"
  double texelAlignmentZ = 0.0;    // "texelAlignment.z"
  bool bFullScreen = true;         // "bFullScreen"
  bool bBilinearFilter = true;     // "bBilinearFilter"
  bool bUseReferenceDevice = false;  // "bUseReferenceDevice" (read only)
  bool bUseHardwareTL = true;      // "bUseHardwareTL" (read only)
  bool bUseVSync = false;          // "bUseVSync"
  bool bEnableFontCache = true;    // "bEnableFontCache" (read only)
  bool bBrokenAlphaOp = false;     // "bBrokenAlphaOp" (read only)
  bool bTFACTORSupport = false;    // "bTFACTORSupport" (read only)
  bool bSimulate256x256TextureHW = true;  // "bSimulate256x256TextureHW" (read only)
};

// Reads the section in the order of the keys, first writing each missing key with its default.
GraphicsSettings readGraphicsSettings(MemoryIniFile& file);
// Writes back the keys that are saved at shutdown; the read-only ones keep what the file held.
void writeGraphicsSettings(MemoryIniFile& file, const GraphicsSettings& settings);
