// The adapter object: the display's modes, the device's capabilities, device creation.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/d3d/D3D8.h"
#include "platform/d3d/D3D8Caps.h"
#include "platform/window/MainWindow.h"

namespace {

// Translates an SDL pixel format into its Direct3D counterpart. SDL's RGB888 is a 4-byte pixel
// with 8 unused bits, while RGB24 is packed into 3 bytes, so the two need different results.
D3DFORMAT formatOfSdl(Uint32 sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB888: return D3DFMT_X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return D3DFMT_A8R8G8B8;
    case SDL_PIXELFORMAT_RGB565: return D3DFMT_R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return D3DFMT_X1R5G5B5;
    case SDL_PIXELFORMAT_RGB24: return D3DFMT_R8G8B8;
    // Catches other layouts with 24 colour bits stored in 4 bytes, such as RGBX8888, and reports
    // them as X8R8G8B8. Whatever fails that test becomes D3DFMT_UNKNOWN, and the mode carrying it
    // is still kept by the callers.
    default: return SDL_BITSPERPIXEL(sdlFormat) == 24 && SDL_BYTESPERPIXEL(sdlFormat) == 4 ? D3DFMT_X8R8G8B8
                                                                                          : D3DFMT_UNKNOWN;
  }
}

// SDL gives a refresh rate of 0 when it is unspecified, and that 0 is passed through unchanged.
D3DDISPLAYMODE modeOfSdl(const SDL_DisplayMode& m) {
  D3DDISPLAYMODE d;
  d.Width = UINT(m.w);
  d.Height = UINT(m.h);
  d.RefreshRate = UINT(m.refresh_rate);
  d.Format = formatOfSdl(m.format);
  return d;
}

}  // namespace

// Both early exits come before the allocation, so a wrong SDK version or a failed video start
// returns null with nothing to free.
IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto* d3d = new IDirect3D8();
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) == 0) d3d->desktop = modeOfSdl(m);
  // SDL returns a negative count on error. The signed loop then runs zero times and the mode list
  // stays empty, yet the adapter is still returned.
  int count = SDL_GetNumDisplayModes(0);
  // A mode that can't be read is skipped, so positions in the list may differ from SDL's own
  // indices.
  for (int i = 0; i < count; ++i)
    if (SDL_GetDisplayMode(0, i, &m) == 0) d3d->modes.push_back(modeOfSdl(m));
  // A virtual display (the offscreen driver) lists only its desktop size; windowed sizes still
  // work at any size.
  std::snprintf(d3d->driverName, sizeof d3d->driverName, "%s", SDL_GetCurrentVideoDriver());
  return d3d;
}

// Runs the normal creation first, so SDL video must still start, then replaces the detected modes
// and desktop. The driver name remains the real one.
IDirect3D8* Direct3DCreate8WithModes(const std::vector<D3DDISPLAYMODE>& modes, const D3DDISPLAYMODE& desktop) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!d3d) return nullptr;
  d3d->modes = modes;
  d3d->desktop = desktop;
  return d3d;
}

// The video system is left running (see destroyMainWindow).
IDirect3D8::~IDirect3D8() = default;

UINT IDirect3D8::GetAdapterModeCount(UINT adapter) { return adapter == 0 ? UINT(modes.size()) : 0; }

// Valid indices run from 0 to the mode count minus 1: with three modes, 2 succeeds and 3 fails. On
// failure the caller's structure is left untouched.
HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* result) {
  if (adapter != 0 || mode >= modes.size() || !result) return D3DERR_INVALIDCALL;
  *result = modes[mode];
  return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* result) {
  // A desktop width of 0 means no desktop mode is known, so the call fails instead of handing out
  // an empty size.
  if (adapter != 0 || !result || desktop.Width == 0) return D3DERR_INVALIDCALL;
  *result = desktop;
  return D3D_OK;
}

// HAL and REF get identical capabilities apart from the echoed DeviceType. The answer is built in
// a local and copied out at the end, so a rejected call writes nothing.
HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) {
  if (adapter != 0 || !caps) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF) return D3DERR_NOTAVAILABLE;
  // What the OpenGL path really does: rasterises and transforms, blends, alpha-tests, filters
  // and wraps textures of any size with modulate and select operations on one stage.
  D3DCAPS8 c;
  c.DeviceType = type;
  c.AdapterOrdinal = 0;
  c.Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_FULLSCREENGAMMA;
  c.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
  c.DevCaps = D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_CANRENDERAFTERFLIP |
              D3DDEVCAPS_TEXTUREVIDEOMEMORY | D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_DRAWPRIMTLVERTEX;
  c.PrimitiveMiscCaps = D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW;
  c.RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_COLORPERSPECTIVE | D3DPRASTERCAPS_ZBUFFERLESSHSR;
  // No depth comparison is advertised.
  c.ZCmpCaps = 0;
  c.AlphaCmpCaps = D3DPCMPCAPS_NEVER | D3DPCMPCAPS_LESS | D3DPCMPCAPS_EQUAL | D3DPCMPCAPS_LESSEQUAL |
                   D3DPCMPCAPS_GREATER | D3DPCMPCAPS_NOTEQUAL | D3DPCMPCAPS_GREATEREQUAL | D3DPCMPCAPS_ALWAYS;
  // One mask serves both source and destination, so the two sides always report the same blend
  // factors.
  c.SrcBlendCaps = c.DestBlendCaps = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR |
                                     D3DPBLENDCAPS_INVSRCCOLOR | D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA |
                                     D3DPBLENDCAPS_DESTALPHA | D3DPBLENDCAPS_INVDESTALPHA |
                                     D3DPBLENDCAPS_DESTCOLOR | D3DPBLENDCAPS_INVDESTCOLOR;
  c.ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND;
  c.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_POW2;
  c.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                        D3DPTFILTERCAPS_MAGFLINEAR;
  c.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                         D3DPTADDRESSCAPS_INDEPENDENTUV;
  c.LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP;
  c.MaxTextureWidth = c.MaxTextureHeight = 4096;
  c.MaxTextureRepeat = 8192;
  c.MaxTextureAspectRatio = 4096;
  c.MaxAnisotropy = 1;
  c.MaxVertexW = 1e10f;
  c.GuardBandLeft = c.GuardBandTop = -8192.0f;
  c.GuardBandRight = c.GuardBandBottom = 8192.0f;
  c.FVFCaps = 1;
  c.TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                    D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_ADD;
  // With one stage and one texture reported, a caller that combines several textures has to draw
  // in several passes.
  c.MaxTextureBlendStages = 1;
  c.MaxSimultaneousTextures = 1;
  c.MaxPointSize = 1.0f;
  c.MaxPrimitiveCount = 0xFFFFF;
  c.MaxVertexIndex = 0xFFFFF;
  c.MaxStreams = 1;
  c.MaxStreamStride = 256;
  *caps = c;
  return D3D_OK;
}

// The unnamed flags argument has no effect. The structure is cleared first, so fields not filled
// below read as zero.
HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier) {
  if (adapter != 0 || !identifier) return D3DERR_INVALIDCALL;
  *identifier = D3DADAPTER_IDENTIFIER8{};
  std::snprintf(identifier->Driver, sizeof identifier->Driver, "SDL2 %s / OpenGL", driverName);
  std::snprintf(identifier->Description, sizeof identifier->Description, "OpenGL 2.1 device (%s)", driverName);
  SDL_version v;
  SDL_GetVersion(&v);
  // Packs the version of the SDL library in use at run time into 16-bit halves. Major 2, minor 5,
  // patch 3 gives 0x00020005 here and 0x00030000 in the low part.
  identifier->DriverVersionHighPart = (uint32_t(v.major) << 16) | v.minor;
  identifier->DriverVersionLowPart = uint32_t(v.patch) << 16;
  return D3D_OK;
}

// The unnamed behaviour flags are ignored. The output pointer is cleared before the other
// arguments are checked, so each later failure leaves the caller with null.
HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, WindowHandle focusWindow, DWORD,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  // An unsupported device type is an invalid call here, whereas GetDeviceCaps answers
  // D3DERR_NOTAVAILABLE for it.
  if (adapter != 0 || !parameters || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF)) return D3DERR_INVALIDCALL;
  // The window is chosen in order: the one in the parameters, then the focus window, then the
  // program's main window. Creation fails only if all three are null.
  WindowHandle window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
  if (!window) window = platform::mainWindow();
  if (!window) return D3DERR_INVALIDCALL;
  auto* d = new IDirect3DDevice8();
  HRESULT r = d->create(window, *parameters);
  // A device that fails to set itself up is given up through Release and its error code is passed
  // on. The caller's pointer is set only after success.
  if (FAILED(r)) {
    d->Release();
    return r;
  }
  *device = d;
  return D3D_OK;
}
