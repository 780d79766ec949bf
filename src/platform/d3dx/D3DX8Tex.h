#pragma once
// Texture and surface helpers in the D3DX style: creation with the size and format adjusted to
// what the device takes, and pixel copies between memory, surfaces and the back buffer with
// format conversion (no filtering: rectangles must have equal sizes).
#include "platform/d3d/D3D8.h"

inline constexpr DWORD D3DX_FILTER_NONE = 1;
inline constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFF;

struct PALETTEENTRY;

// Rounds the size up to powers of two within the device's maximum, and falls back to
// D3DFMT_A8R8G8B8 for a format the device cannot hold.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);
HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface8* dest, const PALETTEENTRY* destPalette, const RECT* destRect,
                                  const void* source, D3DFORMAT sourceFormat, UINT sourcePitch,
                                  const PALETTEENTRY* sourcePalette, const RECT* sourceRect, DWORD filter,
                                  D3DCOLOR colorKey);
HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface8* dest, const PALETTEENTRY* destPalette, const RECT* destRect,
                                   IDirect3DSurface8* source, const PALETTEENTRY* sourcePalette,
                                   const RECT* sourceRect, DWORD filter, D3DCOLOR colorKey);

// 32-bit ARGB to and from one pixel of a 16- or 32-bit format.
uint32_t d3dxPixelToArgb(D3DFORMAT format, const BYTE* pixel);
void d3dxArgbToPixel(D3DFORMAT format, uint32_t argb, BYTE* pixel);
UINT d3dxBytesPerPixel(D3DFORMAT format);
