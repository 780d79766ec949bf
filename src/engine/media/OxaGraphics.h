#pragma once
// The graphics device of the program's one window: settings, display mode, the device with
// its fixed render state, clearing and presenting, recovery after a lost device, display
// changes from the options, back-buffer grabs and screenshots.
#include <cstdint>
#include <string>

#include "engine/core/RuntimeClass.h"
#include "engine/media/GraphicsSettings.h"
#include "platform/d3d/D3D8.h"

class Context;
class MemoryImageFile;

class OxaGraphics {
  OXA_DECLARE_ROOT_CLASS()
  // Starts the device (fatal on failure) in the main window, creating the window when the
  // program has none yet; the settings come from the engine's settings file (the defaults
  // without one).
  OxaGraphics();
  explicit OxaGraphics(const GraphicsSettings& settings);
  // Writes the settings back to the engine's settings file, leaves full-screen mode, then
  // releases the device.
  virtual ~OxaGraphics();
  OxaGraphics(const OxaGraphics&) = delete;
  OxaGraphics& operator=(const OxaGraphics&) = delete;
  virtual void onOXAmodeChange(int oldMode, int newMode) { (void)oldMode, (void)newMode; }

  // The settings to write back: the values in use, read-only keys as they were read.
  GraphicsSettings getSettingsToSave() const;
  void writeSettings(MemoryIniFile& settings) const;

  void clear(uint32_t color);
  void setGlobalRenderState();
  // The projection of the whole frame: a view two units wide and 2 * heightToWidth high at
  // unit distance.
  void setProjection(float heightToWidth);
  void flip();
  bool restorePresentation(bool bReset);
  void changePresentationParameters(bool bBilinear, int width, int height, bool bFullScreen, bool bVSync);
  // A copy of the back buffer, owned by the caller; *pOk tells whether the copy succeeded.
  MemoryImageFile* grabBackBuffer(bool* pOk);
  // TGA, BMP or JPEG by the name's extension (case-sensitive); root renders the alpha mask of a
  // TGA and may be null.
  void saveScreenshot(const std::string& fileName, Context* root);
  void resetWorldTransform();

  void dumpAdapterInfo();
  void dumpCaps();
  static std::string D3DFORMAT2string(D3DFORMAT format);
  static int D3DFORMAT2bits(D3DFORMAT format);
  static uint32_t D3DFORMAT2colormask(D3DFORMAT format);
  void calcClosestMatchParameters(D3DFORMAT* format, bool* bFullScreen, int* width, int* height);

  float texelAlignment[3] = {0, 0, 0};
  bool bFullScreen = false;
  bool bBilinearFilter = false;
  bool bUseVSync = false;
  bool bEnableFontCache = false;
  bool bUseReferenceDevice = false;
  bool bUseHardwareTL = false;
  bool bSimulate256x256TextureHW = false;
  int virtualWidth = 800;
  int virtualHeight = 600;
  int screenWidth = 0;
  int screenHeight = 0;
  int desktopWidth = 0;
  int desktopHeight = 0;
  int colorBits = 0;
  float aspectRatio = 0.75f;
  bool bBrokenAlphaOp = false;
  bool bTFACTORSupport = false;
  bool bAlphaPass = false;
  bool bTextShadows = false;
  // Speech bubbles draw a shadow under themselves; off from the start, and nothing turns it on.
  bool bBubbleShadows = false;
  IDirect3DDevice8* dxDevice = nullptr;
  IDirect3D8* dxD3D = nullptr;
  D3DCAPS8 caps;
  D3DFORMAT desktopFormat = D3DFMT_UNKNOWN;
  RECT workArea;

 private:
  void buildPresentParameters();
  void resetGammaRamp();
  void applyWindowPlacement();

  D3DPRESENT_PARAMETERS d3dpp;
  GraphicsSettings readSettings;
  WindowHandle window = nullptr;
};
