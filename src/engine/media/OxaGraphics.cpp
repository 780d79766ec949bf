/*
 * Creates the Direct3D 8 device for the main window and keeps its presentation and render state in
 * step with the public settings. The constructor copies the settings, checks the hardware, settles
 * size and format, then creates the device and finishes through restorePresentation. Later changes
 * follow the same path: the fields are updated first, buildPresentParameters turns them into
 * device parameters, and a reset is followed by setting the render state and window placement
 * again. The destructor saves the settings and returns to windowed mode before releasing the
 * device.
 */
#include "engine/media/OxaGraphics.h"

#include <cstring>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/media/DXFailure.h"
#include "platform/d3dx/D3DX8Math.h"
#include "platform/window/MainWindow.h"
#include "platform/window/MessageBox.h"

OXA_IMPLEMENT_ROOT_CLASS(OxaGraphics, nullptr)

namespace {
// Text for the failure report only; it has to be kept in step by hand with the CreateDevice call
// in the constructor.
const char* const CREATE_STATEMENT =
    "dxD3D->CreateDevice( D3DADAPTER_DEFAULT, bUseReferenceDevice?D3DDEVTYPE_REF:D3DDEVTYPE_HAL, "
    "oxa->hWindowHandle, bAllowTL?D3DCREATE_HARDWARE_VERTEXPROCESSING:D3DCREATE_SOFTWARE_VERTEXPROCESSING, "
    "&d3dpp, &dxDevice )";
}

namespace {
GraphicsSettings settingsOfEngine() {
  return oxa && oxa->pSettings ? readGraphicsSettings(*oxa->pSettings) : GraphicsSettings();
}
}  // namespace

OxaGraphics::OxaGraphics() : OxaGraphics(settingsOfEngine()) {}

// The settings are also kept whole in readSettings, the base from which getSettingsToSave starts.
OxaGraphics::OxaGraphics(const GraphicsSettings& s) : readSettings(s) {
  const char* fn = "OxaGraphics::OxaGraphics";
  logLine(fn, "%s", "Starting...");
  screenWidth = s.screenWidth;
  screenHeight = s.screenHeight;
  texelAlignment[0] = float(s.texelAlignmentX);
  texelAlignment[1] = float(s.texelAlignmentY);
  texelAlignment[2] = float(s.texelAlignmentZ);
  bFullScreen = s.bFullScreen;
  bBilinearFilter = s.bBilinearFilter;
  bUseReferenceDevice = s.bUseReferenceDevice;
  bUseHardwareTL = s.bUseHardwareTL;
  bUseVSync = s.bUseVSync;
  bEnableFontCache = s.bEnableFontCache;
  bBrokenAlphaOp = s.bBrokenAlphaOp;
  bTFACTORSupport = s.bTFACTORSupport;
  bSimulate256x256TextureHW = s.bSimulate256x256TextureHW;
  // Taken from the virtual size, not the screen: 600 / 800 gives 0.75 whatever the back buffer
  // measures.
  aspectRatio = float(virtualHeight) / float(virtualWidth);

  dxD3D = Direct3DCreate8(D3D_SDK_VERSION);
  if (!dxD3D) OXA_ERROR("Could not create DirectX object. Make sure you have DirectX 8.0 (or later) installed.");
  D3DDEVTYPE type = bUseReferenceDevice ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;
  if (FAILED(dxD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, type, &caps)))
    OXA_ERROR("Cannot find Direct3D hardware acceleration on your primary display device.");
  dumpAdapterInfo();
  dumpCaps();
  // Both the setting and the hardware capability are needed; otherwise vertices are processed in
  // software.
  bool bAllowTL = bUseHardwareTL && (caps.DevCaps & 0x10000) != 0;  // hardware transform and lighting
  logLine(fn, "%s", bAllowTL ? "Using hardware T&L." : "Hardware T&L is not available (or disabled).");

  D3DDISPLAYMODE desktopMode;
  HRESULT r = dxD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktopMode);
  if (FAILED(r)) OXA_DX_FAILURE(r, "dxD3D->GetAdapterDisplayMode( D3DADAPTER_DEFAULT, &desktopMode )");
  logLine(fn, "Desktop resolution is %dx%d %s @ %d Hz.", int(desktopMode.Width), int(desktopMode.Height),
          D3DFORMAT2string(desktopMode.Format).c_str(), int(desktopMode.RefreshRate));
  desktopWidth = int(desktopMode.Width);
  desktopHeight = int(desktopMode.Height);
  desktopFormat = desktopMode.Format;
  // A negative size asks for the desktop's. It must be resolved before the present parameters and
  // the window are made from it.
  if (screenWidth < 0) screenWidth = desktopWidth;
  if (screenHeight < 0) screenHeight = desktopHeight;

  platform::WorkArea area;
  if (platform::getWorkArea(&area)) {
    workArea.left = area.left, workArea.top = area.top, workArea.right = area.right, workArea.bottom = area.bottom;
  } else {
    // Without a work area the whole desktop is used for centring.
    workArea = RECT();
    workArea.right = desktopWidth, workArea.bottom = desktopHeight;
  }

  // Comes before the window is created, because matching the display modes may change the size and
  // the full-screen flag.
  buildPresentParameters();
  window = platform::mainWindow();
  if (!window) window = platform::createMainWindow("Brumvale KV", screenWidth, screenHeight, platform::hasDisplay());
  // A window that could not be made takes the same failure path as a device that could not be
  // created.
  r = window ? dxD3D->CreateDevice(D3DADAPTER_DEFAULT, type, window,
                                   bAllowTL ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &d3dpp, &dxDevice)
             : D3DERR_INVALIDCALL;
  if (FAILED(r)) OXA_DX_FAILURE(r, CREATE_STATEMENT);
  logLine(fn, "Available texture memory: %lu", static_cast<unsigned long>(dxDevice->GetAvailableTextureMem()));
  resetGammaRamp();
  // The device was just created with these parameters, so only render state and placement are
  // needed, not a reset.
  restorePresentation(false);
  logLine(fn, "%s", "Started.");
}

OxaGraphics::~OxaGraphics() {
  // Saved first, while bFullScreen still holds the value in use.
  if (oxa && oxa->pSettings) writeSettings(*oxa->pSettings);
  if (bFullScreen && dxDevice) {
    // The desktop comes back before the device goes; the saved settings keep full-screen.
    bFullScreen = false;
    // The reset reads bFullScreen through buildPresentParameters, which is why the flag is cleared
    // just before.
    restorePresentation(true);
    bFullScreen = true;
  }
  if (dxDevice) dxDevice->Release();
  if (dxD3D) dxD3D->Release();
  dxDevice = nullptr;
  dxD3D = nullptr;
}

void OxaGraphics::writeSettings(MemoryIniFile& settings) const { writeGraphicsSettings(settings, getSettingsToSave()); }

GraphicsSettings OxaGraphics::getSettingsToSave() const {
  // Keys not overwritten below keep the values they were read with. The size is the resolved one:
  // a width read as -1 is not written back as -1.
  GraphicsSettings s = readSettings;
  s.screenWidth = screenWidth;
  s.screenHeight = screenHeight;
  s.bFullScreen = bFullScreen;
  s.bBilinearFilter = bBilinearFilter;
  s.bUseVSync = bUseVSync;
  s.texelAlignmentX = texelAlignment[0];
  s.texelAlignmentY = texelAlignment[1];
  s.texelAlignmentZ = texelAlignment[2];
  return s;
}

void OxaGraphics::buildPresentParameters() {
  D3DFORMAT format = D3DFMT_X8R8G8B8;
  // May rewrite the format, the size and the full-screen flag, so the fields afterwards describe
  // what the device is really asked for.
  calcClosestMatchParameters(&format, &bFullScreen, &screenWidth, &screenHeight);
  d3dpp = D3DPRESENT_PARAMETERS();
  d3dpp.BackBufferWidth = UINT(screenWidth);
  d3dpp.BackBufferHeight = UINT(screenHeight);
  d3dpp.BackBufferFormat = format;
  d3dpp.BackBufferCount = 1;
  d3dpp.MultiSampleType = D3DMULTISAMPLE_NONE;
  d3dpp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  d3dpp.hDeviceWindow = nullptr;
  d3dpp.Windowed = !bFullScreen;
  d3dpp.EnableAutoDepthStencil = false;
  d3dpp.FullScreen_RefreshRateInHz = 0;
  // Direct3D 8 accepts only the default interval, 0, for a windowed device, so vertical sync has
  // an effect only in full-screen mode.
  d3dpp.FullScreen_PresentationInterval =
      bFullScreen ? (bUseVSync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE) : 0;
  colorBits = D3DFORMAT2bits(format);
}

void OxaGraphics::resetGammaRamp() {
  if (!bFullScreen) return;
  D3DGAMMARAMP ramp;
  // A straight ramp that leaves colours unchanged: entry 128 becomes 32768 and entry 255 becomes
  // 65280.
  for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = uint16_t(i * 256);
  dxDevice->SetGammaRamp(0, &ramp);
}

// Clears colour only, as the device is created without a depth buffer; the depth and stencil
// values are ignored.
void OxaGraphics::clear(uint32_t color) { dxDevice->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0); }

void OxaGraphics::setProjection(float heightToWidth) {
  D3DXMATRIX projection;
  // The near plane is at distance 1, so the sizes given are those of the view there: 0.75 makes it
  // 2 by 1.5.
  D3DXMatrixPerspectiveLH(&projection, 2.0f, 2.0f * heightToWidth, 1.0f, 1048576.0f);
  dxDevice->SetTransform(D3DTS_PROJECTION, &projection);
}

// A reset loses the device's state, so all of this must be set again after each one. It also runs
// alone when just the filter changes.
void OxaGraphics::setGlobalRenderState() {
  setProjection(aspectRatio);
  dxDevice->SetRenderState(D3DRS_LIGHTING, 0);
  dxDevice->SetRenderState(D3DRS_DITHERENABLE, 0);
  dxDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  dxDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dxDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dxDevice->SetRenderState(D3DRS_ALPHAREF, 0);
  dxDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
  // Together with the reference value 0 this drops fully transparent pixels before blending.
  dxDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  dxDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  if (bAlphaPass) {
    // The alpha pass ignores the texture's colour and takes the second argument instead: the white
    // factor set here when bTFACTORSupport is on, the vertex colour otherwise. Alpha is still
    // multiplied as usual.
    dxDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    dxDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
  } else {
    dxDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  }
  DWORD colorSource = bTFACTORSupport ? D3DTA_TFACTOR : D3DTA_DIFFUSE;
  dxDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  dxDevice->SetTextureStageState(0, D3DTSS_COLORARG2, colorSource);
  dxDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dxDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  dxDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, colorSource);
  dxDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  dxDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
  DWORD filter = bBilinearFilter ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  dxDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
  dxDevice->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
  dxDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, filter);
  DWORD passes = 0;
  // Checks the texture stages as set above, so it has to come after them. The answer is only
  // logged.
  HRESULT r = dxDevice->ValidateDevice(&passes);
  logLine("OxaGraphics::setGlobalRenderState", "Device validation: %s (%s, %d passes required).",
          SUCCEEDED(r) ? "PASSED" : "FAILED", ErrorManager::getDXErrorString(r).c_str(), int(passes));
  // Vertices must be laid out to match: position, colour, then one pair of texture coordinates.
  dxDevice->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
}

void OxaGraphics::flip() {
  // A failed present is logged and nothing more; getting the device back takes
  // restorePresentation(true).
  HRESULT r = dxDevice->Present(nullptr, nullptr, nullptr, nullptr);
  if (r != D3D_OK)
    logLine("OxaGraphics::flip", "Present failed with code %s.", ErrorManager::getDXErrorString(r).c_str());
}

bool OxaGraphics::restorePresentation(bool bReset) {
  if (bReset) {
    buildPresentParameters();
    // Direct3D refuses a reset while resources in its default memory pool are alive, so they must
    // be released before calling with bReset true.
    HRESULT r = dxDevice->Reset(&d3dpp);
    logLine("OxaGraphics::restorePresentation", "dxDevice->Reset() returned %s.",
            ErrorManager::getDXErrorString(r).c_str());
    // State and placement wait for a reset that succeeds; the caller can try again later.
    if (FAILED(r)) return false;
  }
  setGlobalRenderState();
  applyWindowPlacement();
  return true;
}

void OxaGraphics::applyWindowPlacement() {
  // The device makes the window anew where its drawing surface cannot take a new size.
  window = platform::mainWindow();
  // Replaces the engine's handle only if it already has one.
  if (oxa && oxa->hWindowHandle) oxa->hWindowHandle = window;
  platform::setWindowFullScreen(window, bFullScreen, screenWidth, screenHeight);
  if (bFullScreen) return;
  // Centred in the work area, the client area exactly the back buffer's size.
  int workWidth = workArea.right - workArea.left, workHeight = workArea.bottom - workArea.top;
  // An 800 by 600 window in a 1920 by 1040 work area gets offsets 560 and 220, to which the area's
  // own corner is added.
  int left = (workWidth - screenWidth) / 2, top = (workHeight - screenHeight) / 2;
  platform::placeWindow(window, workArea.left + left, workArea.top + top, screenWidth, screenHeight);
}

void OxaGraphics::changePresentationParameters(bool bBilinear, int width, int height, bool bFull, bool bVSync) {
  bool pending = bVSync != bUseVSync;
  bBilinearFilter = bBilinear;
  bUseVSync = bVSync;
  D3DFORMAT format = D3DFMT_X8R8G8B8;
  // Matched before comparing, so a request that resolves to the mode already in use causes no
  // restart.
  calcClosestMatchParameters(&format, &bFull, &width, &height);
  pending = pending || bFull != bFullScreen || width != screenWidth || height != screenHeight;
  bFullScreen = bFull;
  screenWidth = width;
  screenHeight = height;
  if (pending) {
    logLine("OxaGraphics::changePresentationParameters", "%s", "Restarting to apply configuration.");
    // Only raises a flag. The fields already hold the new values, and the device takes them, with
    // the new filter, at the next restorePresentation(true).
    if (oxa) oxa->bPresentationChangePending = true;
  } else {
    setGlobalRenderState();
  }
}

void OxaGraphics::resetWorldTransform() {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // With the identity set, vertices are taken as world coordinates until another transform
  // replaces it.
  dxDevice->SetTransform(D3DTS_WORLD, &identity);
}
