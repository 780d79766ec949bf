/*
 * Gives the device and its callers a shared vocabulary of result codes, enumerators, flag bits and
 * plain records. A caller describes the back buffer in D3DPRESENT_PARAMETERS, sets transforms and
 * states by enumerator, and draws by primitive type. The device keeps states as raw DWORDs and
 * turns them into GL constants when it builds a draw's state. The enums are unscoped on purpose of
 * that path: a D3DBLEND or D3DCMPFUNC value converts to DWORD without a cast, but a DWORD does not
 * convert back.
 */
#pragma once
// Types, constants and records of the Direct3D-8-shaped device layer. Our own declarations:
// the names are the ones the graphics code uses, the values follow the documented enumerations
// so that logged numbers read the same as on the original platform.
#include <cstdint>

#include "platform/d3d/D3DMathTypes.h"

using HRESULT = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using BYTE = uint8_t;
using D3DCOLOR = uint32_t;
using WindowHandle = void*;

// The first letter lands in the lowest byte, so on a little-endian machine the code reads in order
// in memory: D, X, T, 1 are 0x44, 0x58, 0x54, 0x31 and give 0x31545844. Each char passes through
// uint8_t first, since a negative char would otherwise sign-extend over the other bytes. It must
// stay constexpr, as enumerators below are computed with it.
constexpr DWORD makeFourCC(char a, char b, char c, char d) {
  return DWORD(uint8_t(a)) | (DWORD(uint8_t(b)) << 8) | (DWORD(uint8_t(c)) << 16) | (DWORD(uint8_t(d)) << 24);
}

// Result codes.
inline constexpr HRESULT D3D_OK = 0;
// The failure codes have bit 31 set, so the cast to the signed HRESULT makes them negative, which
// is what FAILED tests.
inline constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = HRESULT(0x88760818u);
inline constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = HRESULT(0x88760819u);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = HRESULT(0x8876017Cu);
inline constexpr HRESULT D3DERR_DRIVERINTERNALERROR = HRESULT(0x88760827u);
inline constexpr HRESULT D3DERR_NOTFOUND = HRESULT(0x88760866u);
inline constexpr HRESULT D3DERR_MOREDATA = HRESULT(0x88760867u);
// TestCooperativeLevel reports this while the device is lost, and Reset refuses with it. Once the
// window is no longer minimised the next code takes its place, and only then can Reset succeed.
inline constexpr HRESULT D3DERR_DEVICELOST = HRESULT(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = HRESULT(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = HRESULT(0x8876086Au);
inline constexpr HRESULT D3DERR_INVALIDDEVICE = HRESULT(0x8876086Bu);
inline constexpr HRESULT D3DERR_INVALIDCALL = HRESULT(0x8876086Cu);
inline constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
// Tests the sign, not equality with D3D_OK: D3DERR_INVALIDCALL, 0x8876086C, is -2005530516 as an
// int32_t and so fails.
inline constexpr bool SUCCEEDED(HRESULT r) { return r >= 0; }
inline constexpr bool FAILED(HRESULT r) { return r < 0; }

inline constexpr UINT D3D_SDK_VERSION = 120;
inline constexpr UINT D3DADAPTER_DEFAULT = 0;

// The fixed 32-bit base leaves room for the four-letter codes beside the small numbers. Entries
// are not in numeric order, so a range comparison between two names proves nothing.
enum D3DFORMAT : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_X1R5G5B5 = 24,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_R3G3B2 = 27,
  D3DFMT_A8 = 28,
  D3DFMT_A8R3G3B2 = 29,
  D3DFMT_X4R4G4B4 = 30,
  D3DFMT_A2B10G10R10 = 31,
  D3DFMT_G16R16 = 34,
  D3DFMT_A8P8 = 40,
  D3DFMT_P8 = 41,
  D3DFMT_L8 = 50,
  D3DFMT_A8L8 = 51,
  D3DFMT_A4L4 = 52,
  D3DFMT_V8U8 = 60,
  D3DFMT_L6V5U5 = 61,
  D3DFMT_X8L8V8U8 = 62,
  D3DFMT_Q8W8V8U8 = 63,
  D3DFMT_V16U16 = 64,
  D3DFMT_W11V11U10 = 65,
  D3DFMT_A2W10V10U10 = 67,
  D3DFMT_UYVY = makeFourCC('U', 'Y', 'V', 'Y'),
  D3DFMT_YUY2 = makeFourCC('Y', 'U', 'Y', '2'),
  D3DFMT_DXT1 = makeFourCC('D', 'X', 'T', '1'),
  D3DFMT_DXT2 = makeFourCC('D', 'X', 'T', '2'),
  D3DFMT_DXT3 = makeFourCC('D', 'X', 'T', '3'),
  D3DFMT_DXT4 = makeFourCC('D', 'X', 'T', '4'),
  D3DFMT_DXT5 = makeFourCC('D', 'X', 'T', '5'),
  D3DFMT_D16_LOCKABLE = 70,
  D3DFMT_D32 = 71,
  D3DFMT_D15S1 = 73,
  D3DFMT_D24S8 = 75,
  D3DFMT_D16 = 80,
  D3DFMT_D24X8 = 77,
  D3DFMT_D24X4S4 = 79,
  D3DFMT_VERTEXDATA = 100,
  D3DFMT_INDEX16 = 101,
  D3DFMT_INDEX32 = 102,
};

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };
enum D3DBACKBUFFER_TYPE : uint32_t { D3DBACKBUFFER_TYPE_MONO = 0 };
enum D3DRESOURCETYPE : uint32_t { D3DRTYPE_SURFACE = 1, D3DRTYPE_TEXTURE = 3 };

// SetTransform and GetTransform accept these three values and answer D3DERR_INVALIDCALL to others.
enum D3DTRANSFORMSTATETYPE : uint32_t { D3DTS_VIEW = 2, D3DTS_PROJECTION = 3, D3DTS_WORLD = 256 };

// Draw calls count primitives, not vertices, and the type decides how many vertices are read: four
// triangles take 12 as a list but 6 as a strip or fan.
enum D3DPRIMITIVETYPE : uint32_t {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
};

enum D3DRENDERSTATETYPE : uint32_t {
  D3DRS_ZENABLE = 7,
  D3DRS_ALPHATESTENABLE = 15,
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_CULLMODE = 22,
  // The device uses the low byte only, divided by 255: 0x80 becomes about 0.502.
  D3DRS_ALPHAREF = 24,
  D3DRS_ALPHAFUNC = 25,
  D3DRS_DITHERENABLE = 26,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_TEXTUREFACTOR = 60,
  D3DRS_LIGHTING = 137,
  // A bound, not a state: SetRenderState and GetRenderState refuse values from here up before they
  // index their array.
  D3DRS_COUNT = 256,
};

// Numbering starts at 1, so a zeroed state is not a valid factor; the device reads unknown values
// as GL_ONE.
enum D3DBLEND : uint32_t {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCCOLOR = 3,
  D3DBLEND_INVSRCCOLOR = 4,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_INVDESTALPHA = 8,
  D3DBLEND_DESTCOLOR = 9,
  D3DBLEND_INVDESTCOLOR = 10,
};

enum D3DCMPFUNC : uint32_t {
  D3DCMP_NEVER = 1,
  D3DCMP_LESS = 2,
  D3DCMP_EQUAL = 3,
  D3DCMP_LESSEQUAL = 4,
  D3DCMP_GREATER = 5,
  D3DCMP_NOTEQUAL = 6,
  D3DCMP_GREATEREQUAL = 7,
  D3DCMP_ALWAYS = 8,
};

// Names the winding that is removed, not the one that is kept.
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  D3DTSS_ADDRESSU = 13,
  D3DTSS_ADDRESSV = 14,
  D3DTSS_MAGFILTER = 16,
  D3DTSS_MINFILTER = 17,
  D3DTSS_MIPFILTER = 18,
  // The same kind of bound for stage states, checked before the index is used.
  D3DTSS_COUNT = 32,
};

enum D3DTEXTUREOP : uint32_t {
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_ADD = 7,
};

// These are values of the low four bits of an argument, not flags to combine; the device masks
// with 0xF before comparing.
inline constexpr DWORD D3DTA_DIFFUSE = 0;
inline constexpr DWORD D3DTA_CURRENT = 1;
inline constexpr DWORD D3DTA_TEXTURE = 2;
inline constexpr DWORD D3DTA_TFACTOR = 3;

// A texture is drawn from a shared atlas page only while both directions are WRAP; another mode
// makes it leave the page for a GL texture of its own.
enum D3DTEXTUREADDRESS : uint32_t { D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3 };
enum D3DTEXTUREFILTERTYPE : uint32_t { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };

inline constexpr DWORD D3DCLEAR_TARGET = 1;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 2;
inline constexpr DWORD D3DCLEAR_STENCIL = 4;

inline constexpr DWORD D3DLOCK_READONLY = 0x10;
inline constexpr DWORD D3DLOCK_NOOVERWRITE = 0x1000;
inline constexpr DWORD D3DLOCK_DISCARD = 0x2000;

inline constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
inline constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
inline constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;

// Triangles are batched only when the format is exactly these three bits, 0x142, and the stride
// matches the batch's input vertex. Position takes 12 bytes, colour 4 and the coordinate pair 8,
// so colour starts at byte 12 and coordinates at 16.
inline constexpr DWORD D3DFVF_XYZ = 0x002;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;

inline constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

// The intervals are single bits rather than counts: THREE is 0x4 and FOUR is 0x8.
inline constexpr DWORD D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr DWORD D3DPRESENT_INTERVAL_ONE = 0x1;
inline constexpr DWORD D3DPRESENT_INTERVAL_TWO = 0x2;
inline constexpr DWORD D3DPRESENT_INTERVAL_THREE = 0x4;
inline constexpr DWORD D3DPRESENT_INTERVAL_FOUR = 0x8;
inline constexpr DWORD D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Right and bottom are exclusive, so width is right - left and {0, 0, 1, 1} covers one pixel. Rows
// count from the top; Clear flips them for GL, so a bottom of 100 in a 480-row buffer gives a
// scissor y of 380.
struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

struct D3DDISPLAYMODE {
  UINT Width = 0;
  UINT Height = 0;
  UINT RefreshRate = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DPRESENT_PARAMETERS {
  // Reset refuses a zero width or height, and the half-pixel shift in the projection divides by
  // both.
  UINT BackBufferWidth = 0;
  UINT BackBufferHeight = 0;
  // Decides whether readBackBuffer keeps alpha: D3DFMT_A8R8G8B8 does, other formats read back as
  // 0xFF.
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  UINT BackBufferCount = 0;
  D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
  D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
  WindowHandle hDeviceWindow = nullptr;
  bool Windowed = true;
  bool EnableAutoDepthStencil = false;
  D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  DWORD Flags = 0;
  UINT FullScreen_RefreshRateInHz = 0;
  // Ignored while Windowed is true. In full screen, D3DPRESENT_INTERVAL_ONE turns vertical sync on
  // and other values leave it off.
  UINT FullScreen_PresentationInterval = 0;
};

struct D3DLOCKED_RECT {
  // Distance in bytes between the starts of two rows, which may exceed the bytes of one row's
  // texels: step by Pitch, not by width.
  int32_t Pitch = 0;
  void* pBits = nullptr;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  D3DRESOURCETYPE Type = D3DRTYPE_SURFACE;
  DWORD Usage = 0;
  D3DPOOL Pool = D3DPOOL_DEFAULT;
  UINT Size = 0;
  UINT Width = 0;
  UINT Height = 0;
};

// Has no initialisers, unlike the records around it: a local one holds indeterminate values until
// all three tables are written. SetGammaRamp passes each table to SDL, which reads 256 entries
// from it.
struct D3DGAMMARAMP {
  uint16_t red[256];
  uint16_t green[256];
  uint16_t blue[256];
};

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};
};

struct D3DADAPTER_IDENTIFIER8 {
  char Driver[512] = {};
  char Description[512] = {};
  uint32_t DriverVersionHighPart = 0;
  uint32_t DriverVersionLowPart = 0;
  DWORD VendorId = 0;
  DWORD DeviceId = 0;
  DWORD SubSysId = 0;
  DWORD Revision = 0;
  GUID DeviceIdentifier;
  DWORD WHQLLevel = 0;
};

// Zero defaults mean that a capability bit or limit nobody fills in reads as absent.
struct D3DCAPS8 {
  D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
  UINT AdapterOrdinal = 0;
  DWORD Caps = 0, Caps2 = 0, Caps3 = 0, PresentationIntervals = 0, CursorCaps = 0, DevCaps = 0;
  DWORD PrimitiveMiscCaps = 0, RasterCaps = 0, ZCmpCaps = 0, SrcBlendCaps = 0, DestBlendCaps = 0;
  DWORD AlphaCmpCaps = 0, ShadeCaps = 0, TextureCaps = 0, TextureFilterCaps = 0, CubeTextureFilterCaps = 0;
  DWORD VolumeTextureFilterCaps = 0, TextureAddressCaps = 0, VolumeTextureAddressCaps = 0, LineCaps = 0;
  DWORD MaxTextureWidth = 0, MaxTextureHeight = 0, MaxVolumeExtent = 0, MaxTextureRepeat = 0;
  DWORD MaxTextureAspectRatio = 0, MaxAnisotropy = 0;
  float MaxVertexW = 0, GuardBandLeft = 0, GuardBandTop = 0, GuardBandRight = 0, GuardBandBottom = 0;
  float ExtentsAdjust = 0;
  DWORD StencilCaps = 0, FVFCaps = 0, TextureOpCaps = 0, MaxTextureBlendStages = 0, MaxSimultaneousTextures = 0;
  DWORD VertexProcessingCaps = 0, MaxActiveLights = 0, MaxUserClipPlanes = 0, MaxVertexBlendMatrices = 0;
  DWORD MaxVertexBlendMatrixIndex = 0;
  float MaxPointSize = 0;
  DWORD MaxPrimitiveCount = 0, MaxVertexIndex = 0, MaxStreams = 0, MaxStreamStride = 0;
  DWORD VertexShaderVersion = 0, MaxVertexShaderConst = 0, PixelShaderVersion = 0;
  float MaxPixelShaderValue = 0;
};
