// The adapter's identification, display modes and capabilities, written to the log in full:
// the log is what a player sends in when the game misbehaves on a machine.
#include <initializer_list>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "platform/d3d/D3D8Caps.h"

namespace {

// One row of a capability table: the name to print and the bit to test for it.
struct Flag {
  const char* name;
  DWORD bit;
};
// The # operator takes the constant's name as written, while the second x expands to its value, so
// name and bit cannot drift apart.
#define F(x) Flag{#x, x}

using Flags = std::initializer_list<Flag>;

// At namespace scope the array behind an initializer_list lives as long as the list itself, so
// these tables stay valid for the whole run.
const Flags CAPS = {F(D3DCAPS_READ_SCANLINE)};
// A set bit is not always a gain: NO2DDURING3DSCENE states a restriction, yet it is listed among
// the supported names when set.
const Flags CAPS2 = {F(D3DCAPS2_CANCALIBRATEGAMMA), F(D3DCAPS2_CANRENDERWINDOWED), F(D3DCAPS2_FULLSCREENGAMMA),
                     F(D3DCAPS2_NO2DDURING3DSCENE)};
const Flags INTERVALS = {F(D3DPRESENT_INTERVAL_IMMEDIATE), F(D3DPRESENT_INTERVAL_ONE), F(D3DPRESENT_INTERVAL_TWO),
                         F(D3DPRESENT_INTERVAL_THREE), F(D3DPRESENT_INTERVAL_FOUR)};
const Flags CURSOR = {F(D3DCURSORCAPS_COLOR), F(D3DCURSORCAPS_LOWRES)};
const Flags DEV = {F(D3DDEVCAPS_CANBLTSYSTONONLOCAL), F(D3DDEVCAPS_CANRENDERAFTERFLIP), F(D3DDEVCAPS_DRAWPRIMTLVERTEX),
                   F(D3DDEVCAPS_EXECUTESYSTEMMEMORY), F(D3DDEVCAPS_EXECUTEVIDEOMEMORY), F(D3DDEVCAPS_HWRASTERIZATION),
                   F(D3DDEVCAPS_HWTRANSFORMANDLIGHT), F(D3DDEVCAPS_NPATCHES), F(D3DDEVCAPS_PUREDEVICE),
                   F(D3DDEVCAPS_QUINTICRTPATCHES), F(D3DDEVCAPS_RTPATCHES), F(D3DDEVCAPS_RTPATCHHANDLEZERO),
                   F(D3DDEVCAPS_SEPARATETEXTUREMEMORIES), F(D3DDEVCAPS_TEXTURENONLOCALVIDMEM),
                   F(D3DDEVCAPS_TEXTURESYSTEMMEMORY), F(D3DDEVCAPS_TEXTUREVIDEOMEMORY),
                   F(D3DDEVCAPS_TLVERTEXSYSTEMMEMORY), F(D3DDEVCAPS_TLVERTEXVIDEOMEMORY)};
const Flags MISC = {F(D3DPMISCCAPS_BLENDOP), F(D3DPMISCCAPS_CLIPPLANESCALEDPOINTS), F(D3DPMISCCAPS_CLIPTLVERTS),
                    F(D3DPMISCCAPS_COLORWRITEENABLE), F(D3DPMISCCAPS_CULLCCW), F(D3DPMISCCAPS_CULLCW),
                    F(D3DPMISCCAPS_CULLNONE), F(D3DPMISCCAPS_LINEPATTERNREP), F(D3DPMISCCAPS_MASKZ),
                    F(D3DPMISCCAPS_TSSARGTEMP)};
const Flags RASTER = {F(D3DPRASTERCAPS_ANISOTROPY), F(D3DPRASTERCAPS_ANTIALIASEDGES),
                      F(D3DPRASTERCAPS_COLORPERSPECTIVE), F(D3DPRASTERCAPS_DITHER), F(D3DPRASTERCAPS_FOGRANGE),
                      F(D3DPRASTERCAPS_FOGTABLE), F(D3DPRASTERCAPS_FOGVERTEX), F(D3DPRASTERCAPS_MIPMAPLODBIAS),
                      F(D3DPRASTERCAPS_PAT), F(D3DPRASTERCAPS_STRETCHBLTMULTISAMPLE), F(D3DPRASTERCAPS_WBUFFER),
                      F(D3DPRASTERCAPS_WFOG), F(D3DPRASTERCAPS_ZBIAS), F(D3DPRASTERCAPS_ZBUFFERLESSHSR),
                      F(D3DPRASTERCAPS_ZFOG), F(D3DPRASTERCAPS_ZTEST)};
// Serves both the depth and the alpha comparison fields, which use the same bits.
const Flags CMP = {F(D3DPCMPCAPS_ALWAYS), F(D3DPCMPCAPS_EQUAL),     F(D3DPCMPCAPS_GREATER),
                   F(D3DPCMPCAPS_GREATEREQUAL), F(D3DPCMPCAPS_LESS), F(D3DPCMPCAPS_LESSEQUAL),
                   F(D3DPCMPCAPS_NEVER), F(D3DPCMPCAPS_NOTEQUAL)};
// Shared by the source and destination blend fields.
const Flags BLEND = {F(D3DPBLENDCAPS_BOTHINVSRCALPHA), F(D3DPBLENDCAPS_BOTHSRCALPHA), F(D3DPBLENDCAPS_DESTALPHA),
                     F(D3DPBLENDCAPS_DESTCOLOR), F(D3DPBLENDCAPS_INVDESTALPHA), F(D3DPBLENDCAPS_INVDESTCOLOR),
                     F(D3DPBLENDCAPS_INVSRCALPHA), F(D3DPBLENDCAPS_INVSRCCOLOR), F(D3DPBLENDCAPS_ONE),
                     F(D3DPBLENDCAPS_SRCALPHA), F(D3DPBLENDCAPS_SRCALPHASAT), F(D3DPBLENDCAPS_SRCCOLOR),
                     F(D3DPBLENDCAPS_ZERO)};
const Flags SHADE = {F(D3DPSHADECAPS_ALPHAGOURAUDBLEND), F(D3DPSHADECAPS_COLORGOURAUDRGB),
                     F(D3DPSHADECAPS_FOGGOURAUD), F(D3DPSHADECAPS_SPECULARGOURAUDRGB)};
// POW2, SQUAREONLY, CUBEMAP_POW2 and VOLUMEMAP_POW2 are limits on texture sizes, so for them
// "(unsupported)" is the better news.
const Flags TEXTURE = {F(D3DPTEXTURECAPS_ALPHA), F(D3DPTEXTURECAPS_ALPHAPALETTE), F(D3DPTEXTURECAPS_CUBEMAP),
                       F(D3DPTEXTURECAPS_CUBEMAP_POW2), F(D3DPTEXTURECAPS_MIPCUBEMAP), F(D3DPTEXTURECAPS_MIPMAP),
                       F(D3DPTEXTURECAPS_MIPVOLUMEMAP), F(D3DPTEXTURECAPS_NONPOW2CONDITIONAL),
                       F(D3DPTEXTURECAPS_PERSPECTIVE), F(D3DPTEXTURECAPS_POW2), F(D3DPTEXTURECAPS_PROJECTED),
                       F(D3DPTEXTURECAPS_SQUAREONLY), F(D3DPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE),
                       F(D3DPTEXTURECAPS_VOLUMEMAP), F(D3DPTEXTURECAPS_VOLUMEMAP_POW2)};
// One table for plain, cube and volume textures; MAGF, MINF and MIPF mark the magnifying,
// minifying and between-mipmap filters.
const Flags FILTER = {F(D3DPTFILTERCAPS_MAGFAFLATCUBIC), F(D3DPTFILTERCAPS_MAGFANISOTROPIC),
                      F(D3DPTFILTERCAPS_MAGFGAUSSIANCUBIC), F(D3DPTFILTERCAPS_MAGFLINEAR),
                      F(D3DPTFILTERCAPS_MAGFPOINT), F(D3DPTFILTERCAPS_MINFANISOTROPIC),
                      F(D3DPTFILTERCAPS_MINFLINEAR), F(D3DPTFILTERCAPS_MINFPOINT), F(D3DPTFILTERCAPS_MIPFLINEAR),
                      F(D3DPTFILTERCAPS_MIPFPOINT)};
const Flags ADDRESS = {F(D3DPTADDRESSCAPS_BORDER), F(D3DPTADDRESSCAPS_CLAMP), F(D3DPTADDRESSCAPS_INDEPENDENTUV),
                       F(D3DPTADDRESSCAPS_MIRROR), F(D3DPTADDRESSCAPS_MIRRORONCE), F(D3DPTADDRESSCAPS_WRAP)};
const Flags LINE = {F(D3DLINECAPS_ALPHACMP), F(D3DLINECAPS_BLEND), F(D3DLINECAPS_FOG), F(D3DLINECAPS_TEXTURE),
                    F(D3DLINECAPS_ZTEST)};
const Flags STENCIL = {F(D3DSTENCILCAPS_DECR), F(D3DSTENCILCAPS_DECRSAT), F(D3DSTENCILCAPS_INCR),
                       F(D3DSTENCILCAPS_INCRSAT), F(D3DSTENCILCAPS_INVERT), F(D3DSTENCILCAPS_KEEP),
                       F(D3DSTENCILCAPS_REPLACE), F(D3DSTENCILCAPS_ZERO)};
// Only the flag bits of the field; its texture coordinate count is printed as a number by
// dumpCaps.
const Flags FVF = {F(D3DFVFCAPS_DONOTSTRIPELEMENTS), F(D3DFVFCAPS_PSIZE)};
const Flags TEXOP = {F(D3DTEXOPCAPS_ADD), F(D3DTEXOPCAPS_ADDSIGNED), F(D3DTEXOPCAPS_ADDSIGNED2X),
                     F(D3DTEXOPCAPS_ADDSMOOTH), F(D3DTEXOPCAPS_BLENDCURRENTALPHA), F(D3DTEXOPCAPS_BLENDDIFFUSEALPHA),
                     F(D3DTEXOPCAPS_BLENDFACTORALPHA), F(D3DTEXOPCAPS_BLENDTEXTUREALPHA),
                     F(D3DTEXOPCAPS_BLENDTEXTUREALPHAPM), F(D3DTEXOPCAPS_BUMPENVMAP),
                     F(D3DTEXOPCAPS_BUMPENVMAPLUMINANCE), F(D3DTEXOPCAPS_DISABLE), F(D3DTEXOPCAPS_DOTPRODUCT3),
                     F(D3DTEXOPCAPS_LERP), F(D3DTEXOPCAPS_MODULATE), F(D3DTEXOPCAPS_MODULATE2X),
                     F(D3DTEXOPCAPS_MODULATE4X), F(D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR),
                     F(D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA), F(D3DTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR),
                     F(D3DTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA), F(D3DTEXOPCAPS_MULTIPLYADD),
                     F(D3DTEXOPCAPS_PREMODULATE), F(D3DTEXOPCAPS_SELECTARG1), F(D3DTEXOPCAPS_SELECTARG2),
                     F(D3DTEXOPCAPS_SUBTRACT)};
// NO_VSDT_UBYTE4 is a negative flag: when set, the device lacks that vertex data type.
const Flags VERTEX = {F(D3DVTXPCAPS_DIRECTIONALLIGHTS), F(D3DVTXPCAPS_LOCALVIEWER), F(D3DVTXPCAPS_MATERIALSOURCE7),
                      F(D3DVTXPCAPS_POSITIONALLIGHTS), F(D3DVTXPCAPS_TEXGEN), F(D3DVTXPCAPS_TWEENING),
                      F(D3DVTXPCAPS_NO_VSDT_UBYTE4)};
#undef F

// Writes through the logger directly instead of through logLine, so no function name is passed
// along. The arguments go on to a printf-style format, so their types must match it; the helpers
// below cast for that reason.
template <class... Args>
void raw(const char* format, Args... args) {
  // Without an engine or a logger the line is dropped silently.
  if (oxa && oxa->pLogger) oxa->pLogger->log(format, args...);
}

// Splits a table by the bits of value and writes one or two lines. With only D3DCURSORCAPS_COLOR
// set, CursorCaps gets a line naming that flag and an "(unsupported)" line naming
// D3DCURSORCAPS_LOWRES. Bits that are not in the table leave no trace in the log.
void flags(const char* field, DWORD value, const Flags& list) {
  std::string supported, unsupported;
  // Each name brings its own leading space, which is why the format below has none after the
  // colon.
  for (const Flag& f : list) ((value & f.bit) ? supported : unsupported) += std::string(" ") + f.name;
  // Written even when no flag is set, so the field still shows up, with nothing after its colon.
  raw("\t%s:%s", field, supported.c_str());
  if (!unsupported.empty()) raw("\t%s %s", "(unsupported)", unsupported.c_str());
}

// The cast makes the argument fit %u whatever integer type DWORD stands for.
void u(const char* field, DWORD value) { raw("\t%s: %u", field, unsigned(value)); }
// Six decimals and no exponent: 1 prints as 1.000000, and a very large limit as a long row of
// digits.
void f(const char* field, float value) { raw("\t%s: %f", field, double(value)); }
// For values whose bytes carry separate meanings, such as shader versions.
void x(const char* field, DWORD value) { raw("\t%s: 0x%x", field, unsigned(value)); }

}  // namespace

// Asks Direct3D for the default adapter's identity and logs it line by line. It needs dxD3D to
// exist, but no device.
void OxaGraphics::dumpAdapterInfo() {
  const char* fn = "OxaGraphics::dumpAdapterInfo";
  D3DADAPTER_IDENTIFIER8 id;
  dxD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &id);
  // The driver version is four 16-bit numbers packed in two 32-bit halves. A high part of
  // 0x00060012 gives product 6 and version 18; the low part holds subversion and build in the same
  // way.
  unsigned hi = id.DriverVersionHighPart, lo = id.DriverVersionLowPart;
  logLine(fn, "%s", "Adapter information:");
  logLine(fn, "%s: %s", "Driver", id.Driver);
  logLine(fn, "%s: %s", "Description", id.Description);
  // Padded to four hex digits per number; the next line repeats the same numbers in decimal, so
  // 0x0012 there reads 18.
  logLine(fn, "%s: Product(0x%04x), Version(0x%04x), SubVersion(0x%04x), Build(0x%04x)", "DriverVersion (hex)",
          hi >> 16, hi & 0xFFFF, lo >> 16, lo & 0xFFFF);
  logLine(fn, "%s: Product(%d), Version(%d), SubVersion(%d), Build(%d)", "DriverVersion (decimal)", int(hi >> 16),
          int(hi & 0xFFFF), int(lo >> 16), int(lo & 0xFFFF));
  // DWORD differs in its underlying type between platforms; the cast keeps it in step with %lx
  // here and below.
  logLine(fn, "%s: 0x%lx", "VendorId", static_cast<unsigned long>(id.VendorId));
  logLine(fn, "%s: 0x%lx", "DeviceId", static_cast<unsigned long>(id.DeviceId));
  logLine(fn, "%s: 0x%lx", "SubSysId", static_cast<unsigned long>(id.SubSysId));
  logLine(fn, "%s: 0x%lx", "Revision", static_cast<unsigned long>(id.Revision));
  const GUID& g = id.DeviceIdentifier;
  // The eight Data4 bytes are printed as one run, so the text has four groups of 8, 4, 4 and 16
  // hex digits.
  logLine(fn, "%s: %08lx-%04x-%04x-%02x%02x%02x%02x%02x%02x%02x%02x", "DeviceIdentifier",
          static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
          g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  logLine(fn, "WHQLLevel: 0x%lx", static_cast<unsigned long>(id.WHQLLevel));
}

// Logs the default adapter's display modes, then every field read from the stored capabilities.
// The device is not queried here, so caps must have been filled before the call.
void OxaGraphics::dumpCaps() {
  logLine("OxaGraphics::dumpCaps", "%s", "Supported adapter modes:");
  UINT count = dxD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT);
  for (UINT i = 0; i < count; ++i) {
    D3DDISPLAYMODE m;
    // A failed query leaves nothing usable in m, so that mode is left out and the listing goes on
    // with the next.
    if (FAILED(dxD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &m))) continue;
    // A resolution can appear several times, as modes also differ in format and refresh rate.
    logLine("OxaGraphics::dumpCaps", " %dx%d %s @ %d Hz.", int(m.Width), int(m.Height),
            D3DFORMAT2string(m.Format).c_str(), int(m.RefreshRate));
  }
  const D3DCAPS8& c = caps;
  // The names start with a space to match the "%s:%s" line below; a device type other than these
  // three leaves the value blank.
  const char* type = c.DeviceType == D3DDEVTYPE_HAL ? " D3DDEVTYPE_HAL"
                     : c.DeviceType == D3DDEVTYPE_REF ? " D3DDEVTYPE_REF"
                     : c.DeviceType == D3DDEVTYPE_SW  ? " D3DDEVTYPE_SW"
                                                      : "";
  raw("\t%s:%s", "DeviceType", type);
  // From here on the lines follow the order of the fields in D3DCAPS8, which makes a log easy to
  // compare with the structure.
  u("AdapterOrdinal", c.AdapterOrdinal);
  flags("Caps", c.Caps, CAPS);
  flags("Caps2", c.Caps2, CAPS2);
  flags("PresentationIntervals", c.PresentationIntervals, INTERVALS);
  flags("CursorCaps", c.CursorCaps, CURSOR);
  flags("DevCaps", c.DevCaps, DEV);
  flags("PrimitiveMiscCaps", c.PrimitiveMiscCaps, MISC);
  flags("RasterCaps", c.RasterCaps, RASTER);
  flags("ZCmpCaps", c.ZCmpCaps, CMP);
  // Source and destination factors are separate fields, since a device may accept a factor on one
  // side only.
  flags("SrcBlendCaps", c.SrcBlendCaps, BLEND);
  flags("DestBlendCaps", c.DestBlendCaps, BLEND);
  flags("AlphaCmpCaps", c.AlphaCmpCaps, CMP);
  flags("ShadeCaps", c.ShadeCaps, SHADE);
  flags("TextureCaps", c.TextureCaps, TEXTURE);
  flags("TextureFilterCaps", c.TextureFilterCaps, FILTER);
  flags("CubeTextureFilterCaps", c.CubeTextureFilterCaps, FILTER);
  flags("VolumeTextureFilterCaps", c.VolumeTextureFilterCaps, FILTER);
  flags("TextureAddressCaps", c.TextureAddressCaps, ADDRESS);
  flags("VolumeTextureAddressCaps", c.VolumeTextureAddressCaps, ADDRESS);
  flags("LineCaps", c.LineCaps, LINE);
  u("MaxTextureWidth", c.MaxTextureWidth);
  u("MaxTextureHeight", c.MaxTextureHeight);
  u("MaxVolumeExtent", c.MaxVolumeExtent);
  u("MaxTextureRepeat", c.MaxTextureRepeat);
  u("MaxTextureAspectRatio", c.MaxTextureAspectRatio);
  u("MaxAnisotropy", c.MaxAnisotropy);
  // This limit and the guard band are float fields, so they go through f; u would convert them to
  // integers and lose the fraction.
  f("MaxVertexW", c.MaxVertexW);
  f("GuardBandLeft", c.GuardBandLeft);
  f("GuardBandTop", c.GuardBandTop);
  f("GuardBandRight", c.GuardBandRight);
  f("GuardBandBottom", c.GuardBandBottom);
  f("ExtentsAdjust", c.ExtentsAdjust);
  flags("StencilCaps", c.StencilCaps, STENCIL);
  flags("FVFCaps", c.FVFCaps, FVF);
  // The masked part of FVFCaps is a count, not a set of flags, so it gets a line of its own as a
  // number.
  u("FVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK", c.FVFCaps & D3DFVFCAPS_TEXCOORDCOUNTMASK);
  flags("TextureOpCaps", c.TextureOpCaps, TEXOP);
  u("MaxTextureBlendStages", c.MaxTextureBlendStages);
  u("MaxSimultaneousTextures", c.MaxSimultaneousTextures);
  flags("VertexProcessingCaps", c.VertexProcessingCaps, VERTEX);
  u("MaxActiveLights", c.MaxActiveLights);
  u("MaxUserClipPlanes", c.MaxUserClipPlanes);
  u("MaxVertexBlendMatrices", c.MaxVertexBlendMatrices);
  u("MaxVertexBlendMatrixIndex", c.MaxVertexBlendMatrixIndex);
  f("MaxPointSize", c.MaxPointSize);
  u("MaxPrimitiveCount", c.MaxPrimitiveCount);
  u("MaxVertexIndex", c.MaxVertexIndex);
  u("MaxStreams", c.MaxStreams);
  u("MaxStreamStride", c.MaxStreamStride);
  // Hex shows the version directly: the lowest byte is the minor number and the next the major, so
  // 0xfffe0101 is vertex shader 1.1.
  x("VertexShaderVersion", c.VertexShaderVersion);
  u("MaxVertexShaderConst", c.MaxVertexShaderConst);
  x("PixelShaderVersion", c.PixelShaderVersion);
  f("MaxPixelShaderValue", c.MaxPixelShaderValue);
}
