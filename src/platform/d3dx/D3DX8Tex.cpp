/*
 * Creates textures and copies pixel rectangles, converting between 16- and 32-bit formats. Both
 * load functions check the rectangles, gather the source as tightly packed 32-bit ARGB through
 * d3dxPixelToArgb, and hand it to writeRows, which locks the destination and stores each pixel
 * with d3dxArgbToPixel. Copies from memory with 32-bit pixels on both sides skip the intermediate
 * buffer. The palette, filter and colour key arguments have no effect.
 */
#include "platform/d3dx/D3DX8Tex.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Gives the smallest power of two not below v: 640 gives 1024, 512 stays, 0 gives 1. The bound at
// 1 << 30 stops p from being shifted out to 0, which would loop forever on a very large v.
UINT nextPowerOfTwo(UINT v) {
  UINT p = 1;
  while (p < v && p < (1u << 30)) p <<= 1;
  return p;
}


// Widens a channel to 0..255, rounding to nearest, so that full scale stays full: for 5 bits, 31
// gives 255 and 16 gives (4080 + 15) / 31 = 132. v must fit in the given bits.
uint32_t to8(uint32_t v, int bits) {
  if (bits == 8) return v;
  uint32_t max = (1u << bits) - 1;
  return (v * 255 + max / 2) / max;
}

bool sameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

RECT wholeOf(IDirect3DSurface8* s) {
  D3DSURFACE_DESC d;
  s->GetDesc(&d);
  RECT r;
  r.right = int32_t(d.Width);
  r.bottom = int32_t(d.Height);
  return r;
}

// Writes ARGB rows into a locked destination rectangle.
HRESULT writeRows(IDirect3DSurface8* dest, const RECT& destRect, const std::vector<uint32_t>& argb) {
  D3DSURFACE_DESC d;
  dest->GetDesc(&d);
  D3DLOCKED_RECT locked;
  HRESULT r = dest->LockRect(&locked, &destRect, 0);
  if (FAILED(r)) return r;
  int w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
  UINT bpp = d3dxBytesPerPixel(d.Format);
  for (int y = 0; y < h; ++y) {
    // Pitch is in bytes and may exceed the width of the rectangle, so rows are stepped by it,
    // while argb holds exactly w entries per row.
    BYTE* row = static_cast<BYTE*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch;
    for (int x = 0; x < w; ++x) d3dxArgbToPixel(d.Format, argb[size_t(y) * size_t(w) + size_t(x)], row + x * bpp);
  }
  return dest->UnlockRect();
}

}  // namespace

// D3DXCreateTexture and D3DXLoadSurfaceFromMemory take a result of 0 to mean a format they cannot
// use.
UINT d3dxBytesPerPixel(D3DFORMAT format) { return bytesPerPixelOf(format); }

uint32_t d3dxPixelToArgb(D3DFORMAT format, const BYTE* p) {
  uint32_t v;
  switch (format) {
    case D3DFMT_A8R8G8B8: std::memcpy(&v, p, 4); return v;
    // The top byte of this format carries no alpha, so it is forced to opaque.
    case D3DFMT_X8R8G8B8: std::memcpy(&v, p, 4); return v | 0xFF000000u;
    default: break;
  }
  uint16_t s;
  std::memcpy(&s, p, 2);
  uint32_t a = 255, r, g, b;
  switch (format) {
    case D3DFMT_R5G6B5: r = to8(s >> 11, 5), g = to8((s >> 5) & 63, 6), b = to8(s & 31, 5); break;
    // Only the alpha differs from the X format, so the case falls through to share its colour
    // unpacking; entered directly, the X case keeps a at 255.
    case D3DFMT_A1R5G5B5: a = (s & 0x8000) ? 255 : 0; [[fallthrough]];
    case D3DFMT_X1R5G5B5: r = to8((s >> 10) & 31, 5), g = to8((s >> 5) & 31, 5), b = to8(s & 31, 5); break;
    case D3DFMT_A4R4G4B4: a = to8(s >> 12, 4); [[fallthrough]];
    case D3DFMT_X4R4G4B4: r = to8((s >> 8) & 15, 4), g = to8((s >> 4) & 15, 4), b = to8(s & 15, 4); break;
    default: return 0;
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Narrows by dropping low bits. Values widened by to8 survive the round trip: 16 became 132, and
// 132 >> 3 is 16 again. One-bit alpha is set from 128 upwards.
void d3dxArgbToPixel(D3DFORMAT format, uint32_t argb, BYTE* p) {
  uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  uint16_t s;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: std::memcpy(p, &argb, 4); return;
    case D3DFMT_R5G6B5: s = uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: s = uint16_t(((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)); break;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: s = uint16_t(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4)); break;
    default: return;
  }
  std::memcpy(p, &s, 2);
}

HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture8** texture) {
  if (!device || !texture) return D3DERR_INVALIDCALL;
  UINT w = nextPowerOfTwo(width ? width : 1), h = nextPowerOfTwo(height ? height : 1);
  // The cap is itself a power of two, so the size remains one: 5000 rounds to 8192 and ends as
  // 4096. The texture can thus be larger or smaller than requested, and in another format, so
  // callers should read back its description.
  if (w > 4096) w = 4096;
  if (h > 4096) h = 4096;
  if (d3dxBytesPerPixel(format) == 0) format = D3DFMT_A8R8G8B8;
  // One mip level is created, whatever level count the caller passed.
  return device->CreateTexture(w, h, 1, usage, format, pool, texture);
}

HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface8* dest, const PALETTEENTRY*, const RECT* destRect,
                                  const void* source, D3DFORMAT sourceFormat, UINT sourcePitch, const PALETTEENTRY*,
                                  const RECT* sourceRect, DWORD, D3DCOLOR) {
  // sourceRect is required because plain memory has no size to fall back on; the caller must
  // ensure that the memory covers it.
  if (!dest || !source || !sourceRect || d3dxBytesPerPixel(sourceFormat) == 0) return D3DERR_INVALIDCALL;
  RECT dr = destRect ? *destRect : wholeOf(dest);
  if (!sameSize(dr, *sourceRect) || sourceRect->left < 0 || sourceRect->top < 0) return D3DERR_INVALIDCALL;
  int w = dr.right - dr.left, h = dr.bottom - dr.top;
  if (w <= 0 || h <= 0) return D3DERR_INVALIDCALL;
  UINT bpp = d3dxBytesPerPixel(sourceFormat);
  // Finds the first wanted pixel of row y, counted from the top of the rectangle; sourcePitch is
  // the byte distance between rows of the whole image.
  auto sourceRow = [&](int y) {
    return static_cast<const BYTE*>(source) + size_t(sourceRect->top + y) * sourcePitch + size_t(sourceRect->left) * bpp;
  };
  D3DSURFACE_DESC d;
  dest->GetDesc(&d);
  const bool wide = [](D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }(d.Format);
  if (wide && (sourceFormat == D3DFMT_A8R8G8B8 || sourceFormat == D3DFMT_X8R8G8B8)) {
    // 32-bit texels either side: rows copied as they are (with alpha made opaque from a source
    // without it), as the conversion below would write them, without its pass through ARGB.
    D3DLOCKED_RECT locked;
    HRESULT r = dest->LockRect(&locked, &dr, 0);
    if (FAILED(r)) return r;
    for (int y = 0; y < h; ++y) {
      BYTE* to = static_cast<BYTE*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch;
      std::memcpy(to, sourceRow(y), size_t(w) * 4);
      // Byte 3 of a little-endian 32-bit texel is its alpha.
      if (sourceFormat == D3DFMT_X8R8G8B8)
        for (int x = 0; x < w; ++x) to[x * 4 + 3] = 0xFF;
    }
    return dest->UnlockRect();
  }
  std::vector<uint32_t> argb(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const BYTE* row = sourceRow(y);
    for (int x = 0; x < w; ++x) argb[size_t(y) * size_t(w) + size_t(x)] = d3dxPixelToArgb(sourceFormat, row + x * bpp);
  }
  return writeRows(dest, dr, argb);
}

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface8* dest, const PALETTEENTRY*, const RECT* destRect,
                                   IDirect3DSurface8* source, const PALETTEENTRY*, const RECT* sourceRect, DWORD,
                                   D3DCOLOR) {
  if (!dest || !source) return D3DERR_INVALIDCALL;
  RECT dr = destRect ? *destRect : wholeOf(dest);
  RECT sr = sourceRect ? *sourceRect : wholeOf(source);
  if (!sameSize(dr, sr)) return D3DERR_INVALIDCALL;
  int w = sr.right - sr.left, h = sr.bottom - sr.top;
  if (w <= 0 || h <= 0) return D3DERR_INVALIDCALL;
  // The whole rectangle is buffered before the destination is touched, so source and destination
  // may be the same surface, even with overlapping rectangles.
  std::vector<uint32_t> argb(size_t(w) * size_t(h));
  // The back buffer is fetched through the device instead of a lock. The read covers the whole
  // surface, taken as 32-bit ARGB without conversion, and the rectangle is cut out afterwards.
  if (source->getKind() == IDirect3DSurface8::Kind::BackBuffer) {
    RECT whole = wholeOf(source);
    std::vector<uint32_t> all(size_t(whole.right) * size_t(whole.bottom));
    if (!source->getDevice()->readBackBuffer(reinterpret_cast<BYTE*>(all.data()), whole.right * 4))
      return D3DERR_INVALIDCALL;
    for (int y = 0; y < h; ++y)
      std::memcpy(&argb[size_t(y) * size_t(w)], &all[size_t(sr.top + y) * size_t(whole.right) + size_t(sr.left)],
                  size_t(w) * 4);
  } else {
    D3DSURFACE_DESC d;
    source->GetDesc(&d);
    D3DLOCKED_RECT locked;
    HRESULT r = source->LockRect(&locked, &sr, D3DLOCK_READONLY);
    if (FAILED(r)) return r;
    UINT bpp = d3dxBytesPerPixel(d.Format);
    for (int y = 0; y < h; ++y) {
      // The lock was made on sr, so pBits already points at its corner and no left or top offset
      // is added, unlike in the branch above.
      const BYTE* row = static_cast<const BYTE*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch;
      for (int x = 0; x < w; ++x) argb[size_t(y) * size_t(w) + size_t(x)] = d3dxPixelToArgb(d.Format, row + x * bpp);
    }
    // Released before writeRows takes its own lock, which matters when both are one surface.
    source->UnlockRect();
  }
  return writeRows(dest, dr, argb);
}
