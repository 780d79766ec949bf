/*
 * Renders the glyphs of a system font into one texture and draws text from it as textured quads.
 * Creation opens the first face found, packs the glyphs of bytes 32 to 255 in rows through a
 * texture lock, and closes FreeType again, so drawing needs only the texture and the glyph table.
 * Drawing turns each visible glyph into two triangles and sends them in one call, with the
 * device's states saved before and put back after. The font holds references on its device and its
 * atlas.
 */
#include "platform/d3dx/D3DX8Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3dx/D3DX8Math.h"

namespace {

// The system's default sans face; several places, since distributions differ.
const char* const facePaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};

// The field order must match the vertex format set in DrawTextA: position, diffuse colour, one
// pair of texture coordinates.
struct FontVertex {
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};

}  // namespace

ID3DXFont::~ID3DXFont() {
  // Null when CreateTexture failed and creation released the half-built font.
  if (atlas) atlas->Release();
  if (device) device->Release();
}

HRESULT D3DXCreateFontIndirect(IDirect3DDevice8* device, const LOGFONTA* font, ID3DXFont** result) {
  if (!device || !font || !result) return D3DERR_INVALIDCALL;
  *result = nullptr;
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return E_FAIL;
  FT_Face face = nullptr;
  for (const char* path : facePaths)
    if (FT_New_Face(library, path, 0, &face) == 0) break;
  if (!face) {
    FT_Done_FreeType(library);
    return E_FAIL;
  }
  // A positive height is the cell height (ascent plus descent), a negative one the em height.
  int wanted = font->lfHeight == 0 ? 12 : std::abs(font->lfHeight);
  double cellUnits = double(face->ascender - face->descender);
  // For a face of 2000 units per em and a cell of 2400, height 24 gives an em of 24 * 2000 / 2400
  // = 20 pixels; height -24 gives 24.
  double em = font->lfHeight > 0 && cellUnits > 0 ? wanted * face->units_per_EM / cellUnits : wanted;
  // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 20 pixels are
  // passed as 1280.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(em * 64.0)), 72, 72);

  auto* f = new ID3DXFont();
  f->device = device;
  device->AddRef();
  f->ascent = int(std::lround(face->size->metrics.ascender / 64.0));
  // The descender is negative below the baseline, so subtracting adds it: 1216 and -320 in 64ths
  // give an ascent of 19 and a line of 24.
  f->lineHeight = int(std::lround((face->size->metrics.ascender - face->size->metrics.descender) / 64.0));
  f->atlasSize = wanted <= 20 ? 256 : wanted <= 40 ? 512 : 1024;
  HRESULT r = device->CreateTexture(UINT(f->atlasSize), UINT(f->atlasSize), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                    &f->atlas);
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(r)) r = f->atlas->LockRect(0, &locked, nullptr, 0);
  if (FAILED(r)) {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The destructor gives back the device reference and the atlas, if there is one.
    f->Release();
    return r;
  }
  std::memset(locked.pBits, 0, size_t(locked.Pitch) * size_t(f->atlasSize));
  // The pen starts one texel in, and each glyph leaves one empty texel to its right and below, so
  // neighbours do not touch.
  int penX = 1, penY = 1, rowHeight = 0;
  for (int c = 32; c < 256; ++c) {
    // Bytes from 0x80 go through the caller's table if there is one; otherwise the byte itself is
    // the code point, as in Latin-1.
    const uint32_t cp = c >= 0x80 && font->upperHalf ? uint32_t(font->upperHalf[c - 0x80]) : uint32_t(c);
    if (cp == 0 || FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    ID3DXFont::Glyph& out = f->glyphs[c];
    // Stored before any bitmap is placed, so a space, which has no texels, still moves the pen.
    out.advance = int16_t(std::lround(g->advance.x / 64.0));
    int w = int(g->bitmap.width), h = int(g->bitmap.rows);
    // In a 256 atlas, a glyph 8 wide at pen 250 would need 259 columns, so it starts a new row
    // below the tallest glyph of this one.
    if (penX + w + 1 > f->atlasSize) penX = 1, penY += rowHeight + 1, rowHeight = 0;
    if (penY + h + 1 > f->atlasSize) break;  // atlas full: the remaining glyphs draw as blanks
    out.atlasX = int16_t(penX), out.atlasY = int16_t(penY);
    out.width = int16_t(w), out.height = int16_t(h);
    out.left = int16_t(g->bitmap_left), out.top = int16_t(g->bitmap_top);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + size_t(penY + y) * size_t(locked.Pitch));
      for (int x = 0; x < w; ++x) {
        uint32_t a = g->bitmap.buffer[y * g->bitmap.pitch + x];
        // Coverage goes into alpha over white, so that modulating with the vertex colour gives
        // text of that colour with smooth edges.
        row[penX + x] = (a << 24) | 0xFFFFFF;
      }
    }
    penX += w + 1;
    if (h > rowHeight) rowHeight = h;
  }
  // Marks the whole atlas as changed, so that it is uploaded when first used.
  f->atlas->UnlockRect(0);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  *result = f;
  return D3D_OK;
}

// Draws one line without clipping to rect. Bytes below 32 have empty glyphs with no advance, so a
// newline has no effect.
int ID3DXFont::DrawTextA(const char* text, int count, const RECT* rect, DWORD, D3DCOLOR color) {
  if (!text || !rect) return 0;
  size_t length = count < 0 ? std::strlen(text) : size_t(count);
  std::vector<FontVertex> vertices;
  vertices.reserve(length * 6);
  float inv = 1.0f / float(atlasSize);
  int penX = rect->left, baseline = rect->top + ascent;
  for (size_t i = 0; i < length; ++i) {
    // Where char is signed, byte 0xE9 would index the table at -23 without the cast.
    const Glyph& g = glyphs[static_cast<unsigned char>(text[i])];
    if (g.width > 0 && g.height > 0) {
      // Whole pixel positions less half a pixel: each texel covers one pixel exactly.
      float x0 = float(penX + g.left) - 0.5f, y0 = float(baseline - g.top) - 0.5f;
      float x1 = x0 + g.width, y1 = y0 + g.height;
      float u0 = g.atlasX * inv, v0 = g.atlasY * inv, u1 = (g.atlasX + g.width) * inv, v1 = (g.atlasY + g.height) * inv;
      FontVertex a{x0, y0, 0, color, u0, v0}, b{x1, y0, 0, color, u1, v0}, c{x0, y1, 0, color, u0, v1},
          d{x1, y1, 0, color, u1, v1};
      vertices.insert(vertices.end(), {a, b, c, b, d, c});
    }
    penX += g.advance;
  }
  // Text without visible glyphs returns before any device state is touched.
  if (vertices.empty()) return lineHeight;

  // Draw in back-buffer pixels with the font's own states, then put the caller's back.
  const D3DPRESENT_PARAMETERS& pp = device->getPresentParameters();
  D3DMATRIX savedWorld, savedView, savedProjection;
  device->GetTransform(D3DTS_WORLD, &savedWorld);
  device->GetTransform(D3DTS_VIEW, &savedView);
  device->GetTransform(D3DTS_PROJECTION, &savedProjection);
  static const D3DRENDERSTATETYPE renderStates[] = {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND,
                                                    D3DRS_ALPHATESTENABLE, D3DRS_CULLMODE};
  static const D3DTEXTURESTAGESTATETYPE stageStates[] = {D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                         D3DTSS_ALPHAOP,   D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2,
                                                         D3DTSS_MAGFILTER, D3DTSS_MINFILTER};
  // The sizes and the loop bounds follow the two lists above, and fontRender and fontStage follow
  // their order; a state added to one must be added to all.
  DWORD savedRender[5], savedStage[8];
  for (int i = 0; i < 5; ++i) device->GetRenderState(renderStates[i], &savedRender[i]);
  for (int i = 0; i < 8; ++i) device->GetTextureStageState(0, stageStates[i], &savedStage[i]);
  DWORD savedFvf = device->GetVertexShader();
  IDirect3DTexture8* savedTexture = device->GetTexture(0);

  D3DXMATRIX identity, ortho;
  D3DXMatrixIdentity(&identity);
  // Bottom is the buffer height and top is 0, so y grows downwards as in pixel coordinates.
  D3DXMatrixOrthoOffCenterLH(&ortho, 0, float(pp.BackBufferWidth), float(pp.BackBufferHeight), 0, 0, 1);
  device->SetTransform(D3DTS_WORLD, &identity);
  device->SetTransform(D3DTS_VIEW, &identity);
  device->SetTransform(D3DTS_PROJECTION, &ortho);
  const DWORD fontRender[5] = {1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0, D3DCULL_NONE};
  const DWORD fontStage[8] = {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE,
                              D3DTA_TEXTURE,   D3DTA_DIFFUSE, D3DTEXF_POINT, D3DTEXF_POINT};
  for (int i = 0; i < 5; ++i) device->SetRenderState(renderStates[i], fontRender[i]);
  for (int i = 0; i < 8; ++i) device->SetTextureStageState(0, stageStates[i], fontStage[i]);
  device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  device->SetTexture(0, atlas);
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(vertices.size() / 3), vertices.data(), sizeof(FontVertex));

  device->SetTexture(0, savedTexture);
  // Gives back the reference that came with GetTexture, once the device has the texture set again.
  if (savedTexture) savedTexture->Release();
  device->SetVertexShader(savedFvf);
  for (int i = 0; i < 5; ++i) device->SetRenderState(renderStates[i], savedRender[i]);
  for (int i = 0; i < 8; ++i) device->SetTextureStageState(0, stageStates[i], savedStage[i]);
  device->SetTransform(D3DTS_WORLD, &savedWorld);
  device->SetTransform(D3DTS_VIEW, &savedView);
  device->SetTransform(D3DTS_PROJECTION, &savedProjection);
  return lineHeight;
}
