#pragma once
// The plain screen font in the D3DX style: a font description as the Windows GDI takes it,
// rasterised with FreeType from the system's sans face (DejaVu) into one glyph texture, and
// text drawn through the device in back-buffer pixels.
#include <cstdint>

#include "platform/d3d/D3D8.h"

inline constexpr DWORD DT_TOP = 0x0;
inline constexpr DWORD DT_LEFT = 0x0;
inline constexpr DWORD DT_SINGLELINE = 0x20;
inline constexpr DWORD DT_NOCLIP = 0x100;
inline constexpr DWORD DT_NOPREFIX = 0x800;

struct LOGFONTA {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
  // Where the character set is not Latin-1: the characters of bytes 0x80 to 0xFF (0 where a
  // byte has none). The caller owns the table, which must outlive the call.
  const char16_t* upperHalf = nullptr;
};

class ID3DXFont : public D3DRefCounted {
 public:
  // Draws count bytes of text (count < 0: up to the terminating zero) with the top-left corner
  // of its first line at (rect->left, rect->top); returns the height of the line.
  int DrawTextA(const char* text, int count, const RECT* rect, DWORD format, D3DCOLOR color);

 private:
  friend HRESULT D3DXCreateFontIndirect(IDirect3DDevice8*, const LOGFONTA*, ID3DXFont**);
  struct Glyph {
    int16_t atlasX = 0, atlasY = 0, width = 0, height = 0, left = 0, top = 0, advance = 0;
  };
  ID3DXFont() = default;
  ~ID3DXFont() override;

  IDirect3DDevice8* device = nullptr;
  IDirect3DTexture8* atlas = nullptr;
  int atlasSize = 0;
  int ascent = 0;
  int lineHeight = 0;
  Glyph glyphs[256];
};

// Fails with E_FAIL when no font face can be found or rasterised.
HRESULT D3DXCreateFontIndirect(IDirect3DDevice8* device, const LOGFONTA* font, ID3DXFont** result);
