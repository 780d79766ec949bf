// The device layer against the real OpenGL path (offscreen under CTest): what is drawn is what
// a back-buffer read returns.
#include "platform/d3d/D3D8.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/d3dx/D3DX8Font.h"
#include "platform/d3dx/D3DX8Math.h"
#include "platform/d3dx/D3DX8Tex.h"
#include "platform/window/MainWindow.h"
#include "PixelDeviceTest.h"

namespace {

struct V {
  float x, y, z;
  D3DCOLOR c;
  float u, v;
};

class D3D8Device : public PixelDeviceTest {
 protected:
  void SetUp() override {
    openDevice(W, H);
    if (HasFatalFailure()) return;
    dev->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  }
  void quad(float x0, float y0, float x1, float y1, D3DCOLOR c) {
    V v[4] = {{x0 - 0.5f, y0 - 0.5f, 0, c, 0, 0}, {x1 - 0.5f, y0 - 0.5f, 0, c, 1, 0},
              {x0 - 0.5f, y1 - 0.5f, 0, c, 0, 1}, {x1 - 0.5f, y1 - 0.5f, 0, c, 1, 1}};
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V)), D3D_OK);
  }
  static constexpr int W = 64, H = 48;
};

}  // namespace

TEST_F(D3D8Device, ClearAndRectangleReadBack) {
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  std::vector<uint32_t> px = grab();
  EXPECT_EQ(px[0], 0xFF102030u);
  EXPECT_EQ(px[W * H - 1], 0xFF102030u);

  // A quad covering pixels 10..19 by 5..14 exactly, top-left origin.
  quad(10, 5, 20, 15, 0xFF00FF00);
  px = grab();
  EXPECT_EQ(px[5 * W + 10], 0xFF00FF00u);
  EXPECT_EQ(px[14 * W + 19], 0xFF00FF00u);
  EXPECT_EQ(px[4 * W + 10], 0xFF102030u);
  EXPECT_EQ(px[5 * W + 9], 0xFF102030u);
  EXPECT_EQ(px[15 * W + 19], 0xFF102030u);
  EXPECT_EQ(px[14 * W + 20], 0xFF102030u);
}

TEST_F(D3D8Device, BlendAlphaTestAndTextureFactor) {
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
  dev->SetRenderState(D3DRS_ALPHAREF, 0);
  dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  quad(0, 0, 8, 8, 0x80FFFFFF);   // half white over black
  quad(8, 0, 16, 8, 0x00FFFFFF);  // alpha 0: never written
  // Texture factor as the colour source: the vertex colour is ignored.
  dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFF0000);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  quad(16, 0, 24, 8, 0xFF00FF00);
  std::vector<uint32_t> px = grab();
  uint32_t half = px[2 * W + 2];
  EXPECT_NEAR(int((half >> 16) & 0xFF), 128, 2);
  EXPECT_EQ(px[2 * W + 10], 0xFF000000u);
  EXPECT_EQ(px[2 * W + 18], 0xFFFF0000u);
}

TEST_F(D3D8Device, TextureLockUploadAndSample) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(D3DXCreateTexture(dev, 3, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DSURFACE_DESC desc;
  tex->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 4u);  // rounded up to a power of two
  EXPECT_EQ(desc.Height, 2u);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
  auto* p = static_cast<uint32_t*>(lr.pBits);
  p[0] = 0xFFFF0000, p[1] = 0xFF00FF00, p[2] = 0xFF0000FF, p[3] = 0xFFFFFFFF;
  p[4] = p[5] = p[6] = p[7] = 0xFF808080;
  tex->UnlockRect(0);
  dev->SetTexture(0, tex);
  dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  quad(0, 0, 4, 2, 0xFFFFFFFF);  // one pixel per texel
  std::vector<uint32_t> px = grab();
  EXPECT_EQ(px[0], 0xFFFF0000u);
  EXPECT_EQ(px[1], 0xFF00FF00u);
  EXPECT_EQ(px[2], 0xFF0000FFu);
  EXPECT_EQ(px[W + 3], 0xFF808080u);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(D3D8Device, LostDeviceNeedsResetAndDrawsNothingMeanwhile) {
  EXPECT_EQ(dev->TestCooperativeLevel(), D3D_OK);
  dev->debugLoseDevice();
  EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  D3DPRESENT_PARAMETERS pp = dev->getPresentParameters();
  ASSERT_EQ(dev->Reset(&pp), D3D_OK);
  EXPECT_EQ(dev->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3D8Device, BackBufferCopyThroughImageSurface) {
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
  IDirect3DSurface8* back = nullptr;
  IDirect3DSurface8* image = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  ASSERT_EQ(dev->CreateImageSurface(W, H, D3DFMT_A8R8G8B8, &image), D3D_OK);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(image, nullptr, nullptr, back, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(image->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[W * H / 2], 0xFF336699u);
  image->UnlockRect();
  image->Release();
  back->Release();
}

TEST_F(D3D8Device, FontDrawsWhiteTextAtItsCorner) {
  LOGFONTA lf;
  lf.lfHeight = 12;
  ID3DXFont* font = nullptr;
  ASSERT_EQ(D3DXCreateFontIndirect(dev, &lf, &font), D3D_OK);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  RECT r;
  r.left = 8, r.top = 20;
  font->DrawTextA("H&H", -1, &r, DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE, 0xFFFFFFFF);
  std::vector<uint32_t> px = grab();
  int lit = 0, minX = W, minY = H, maxY = 0;
  bool pureWhite = false;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if ((px[y * W + x] & 0xFFFFFF) != 0) {
        ++lit;
        minX = std::min(minX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        pureWhite |= px[y * W + x] == 0xFFFFFFFFu;
      }
  EXPECT_GT(lit, 20);
  EXPECT_TRUE(pureWhite);
  EXPECT_GE(minX, 8);
  EXPECT_LE(minX, 10);
  EXPECT_GE(minY, 20);
  EXPECT_LT(maxY, 20 + 12);
  font->Release();
}

// Consecutive triangle draws are submitted together; each must still land where its own world
// transform, texture factor and texture contents at the time of the draw put it.
TEST_F(D3D8Device, GatheredDrawsKeepTheirOwnTransformFactorAndTexture) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(D3DXCreateTexture(dev, 1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT lr;
  tex->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0xFFFFFFFF;
  tex->UnlockRect(0);
  dev->SetTexture(0, tex);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  const D3DCOLOR colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  for (int i = 0; i < 3; ++i) {
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, float(i * 10), 0, 0);
    dev->SetTransform(D3DTS_WORLD, &move);
    dev->SetRenderState(D3DRS_TEXTUREFACTOR, colours[i]);
    quad(0, 0, 8, 8, 0xFFFFFFFF);
  }
  // The texture changes after a draw: that draw keeps the old contents.
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  dev->SetTransform(D3DTS_WORLD, &id);
  dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
  quad(0, 20, 8, 28, 0xFFFFFFFF);
  tex->LockRect(0, &lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0xFF808080;
  tex->UnlockRect(0);
  quad(10, 20, 18, 28, 0xFFFFFFFF);
  std::vector<uint32_t> px = grab();
  EXPECT_EQ(px[4 * W + 4], 0xFFFF0000u);
  EXPECT_EQ(px[4 * W + 14], 0xFF00FF00u);
  EXPECT_EQ(px[4 * W + 24], 0xFF0000FFu);
  EXPECT_EQ(px[4 * W + 9], 0xFF000000u);
  EXPECT_EQ(px[24 * W + 4], 0xFFFFFFFFu);
  EXPECT_EQ(px[24 * W + 14], 0xFF808080u);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

namespace {

IDirect3DTexture8* patternTexture(IDirect3DDevice8* dev, D3DFORMAT format, uint32_t base) {
  IDirect3DTexture8* tex = nullptr;
  EXPECT_EQ(dev->CreateTexture(8, 8, 1, 0, format, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT lr;
  EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
  if (format == D3DFMT_A8R8G8B8)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) static_cast<uint32_t*>(lr.pBits)[y * 8 + x] = base ? base | uint32_t(x << 8 | y) : 0;
  tex->UnlockRect(0);
  return tex;
}

std::vector<uint32_t> texels(IDirect3DTexture8* tex) {
  D3DLOCKED_RECT lr;
  EXPECT_EQ(tex->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
  std::vector<uint32_t> out(static_cast<uint32_t*>(lr.pBits), static_cast<uint32_t*>(lr.pBits) + 64);
  tex->UnlockRect(0);
  return out;
}

IDirect3DSurface8* level0(IDirect3DTexture8* tex) {
  IDirect3DSurface8* s = nullptr;
  EXPECT_EQ(tex->GetSurfaceLevel(0, &s), D3D_OK);
  return s;
}

}  // namespace

TEST_F(D3D8Device, CopyRectsMovesTexelRectanglesBetweenTextureLevels) {
  IDirect3DTexture8* src = patternTexture(dev, D3DFMT_A8R8G8B8, 0xFF800000);
  IDirect3DTexture8* dst = patternTexture(dev, D3DFMT_A8R8G8B8, 0);
  IDirect3DSurface8* from = level0(src);
  IDirect3DSurface8* to = level0(dst);
  const RECT rects[2] = {{1, 2, 4, 5}, {7, 7, 8, 8}};
  const POINT points[2] = {{3, 0}, {0, 7}};
  ASSERT_EQ(dev->CopyRects(from, rects, 2, to, points), D3D_OK);
  std::vector<uint32_t> got = texels(dst);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint32_t want = 0;
      if (x >= 3 && x < 6 && y < 3) want = 0xFF800000u | uint32_t((x - 2) << 8 | (y + 2));
      if (x == 0 && y == 7) want = 0xFF800707u;
      EXPECT_EQ(got[size_t(y * 8 + x)], want) << x << "," << y;
    }

  // Within one texture, rows moving down are read before they are overwritten.
  const RECT block{0, 0, 2, 4};
  const POINT lower{0, 2};
  ASSERT_EQ(dev->CopyRects(from, &block, 1, from, &lower), D3D_OK);
  got = texels(src);
  for (int y = 2; y < 6; ++y) EXPECT_EQ(got[size_t(y * 8 + 1)], 0xFF800000u | uint32_t(1 << 8 | (y - 2))) << y;
  from->Release();
  to->Release();
  src->Release();
  dst->Release();
}

// Nothing is written unless every rectangle lies inside both surfaces of one format.
TEST_F(D3D8Device, CopyRectsRefusesRectanglesOutsideEitherSurface) {
  IDirect3DTexture8* src = patternTexture(dev, D3DFMT_A8R8G8B8, 0xFF800000);
  IDirect3DTexture8* dst = patternTexture(dev, D3DFMT_A8R8G8B8, 0);
  IDirect3DTexture8* other = patternTexture(dev, D3DFMT_A4R4G4B4, 0);
  IDirect3DSurface8* from = level0(src);
  IDirect3DSurface8* to = level0(dst);
  IDirect3DSurface8* otherFormat = level0(other);
  struct Case {
    RECT rect;
    POINT point;
  };
  const Case cases[] = {
      {{0, 0, 9, 1}, {0, 0}},           {{-1, 0, 2, 2}, {0, 0}},          {{0, 0, 2, 9}, {0, 0}},
      {{3, 0, 2, 2}, {0, 0}},           {{0, 0, 3, 3}, {6, 0}},           {{0, 0, 3, 3}, {0, 6}},
      {{0, 0, 1, 1}, {-1, 0}},          {{0, 0, 2, 2}, {2147483647, 0}},  {{0, 0, 2, 2}, {0, -2147483647 - 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dev->CopyRects(from, &c.rect, 1, to, &c.point), D3DERR_INVALIDCALL)
        << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom << " at " << c.point.x;
    // One good rectangle beside a bad one: neither is copied.
    const RECT both[2] = {{0, 0, 1, 1}, c.rect};
    const POINT at[2] = {{0, 0}, c.point};
    EXPECT_EQ(dev->CopyRects(from, both, 2, to, at), D3DERR_INVALIDCALL);
  }
  const RECT ok{0, 0, 2, 2};
  const POINT origin{0, 0};
  EXPECT_EQ(dev->CopyRects(from, &ok, 1, otherFormat, &origin), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->CopyRects(nullptr, &ok, 1, to, &origin), D3DERR_INVALIDCALL);
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  EXPECT_EQ(dev->CopyRects(from, &ok, 1, back, &origin), D3DERR_INVALIDCALL);
  back->Release();
  D3DLOCKED_RECT lr;
  ASSERT_EQ(dst->LockRect(0, &lr, nullptr, 0), D3D_OK);
  EXPECT_EQ(dev->CopyRects(from, &ok, 1, to, &origin), D3DERR_INVALIDCALL);
  dst->UnlockRect(0);
  for (uint32_t t : texels(dst)) ASSERT_EQ(t, 0u);
  otherFormat->Release();
  from->Release();
  to->Release();
  other->Release();
  src->Release();
  dst->Release();
}

// A draw made before the copy shows the texture as it was, one made after shows the copy.
TEST_F(D3D8Device, CopyRectsKeepsEarlierDrawsAndUploadsForLaterOnes) {
  IDirect3DTexture8* src = patternTexture(dev, D3DFMT_A8R8G8B8, 0xFF800000);
  IDirect3DTexture8* dst = patternTexture(dev, D3DFMT_A8R8G8B8, 0);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(dst->LockRect(0, &lr, nullptr, 0), D3D_OK);
  for (int i = 0; i < 64; ++i) static_cast<uint32_t*>(lr.pBits)[i] = 0xFF0000FF;
  dst->UnlockRect(0);
  dev->SetTexture(0, dst);
  dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  quad(0, 0, 8, 8, 0xFFFFFFFF);
  IDirect3DSurface8* from = level0(src);
  IDirect3DSurface8* to = level0(dst);
  ASSERT_EQ(dev->CopyRects(from, nullptr, 0, to, nullptr), D3D_OK);  // the whole surface
  quad(16, 0, 24, 8, 0xFFFFFFFF);
  std::vector<uint32_t> px = grab();
  EXPECT_EQ(px[size_t(3 * W + 2)], 0xFF0000FFu);
  EXPECT_EQ(px[size_t(3 * W + 18)], 0xFF800203u);
  dev->SetTexture(0, nullptr);
  from->Release();
  to->Release();
  src->Release();
  dst->Release();
}

// The next draw with a texture sends GL what changed since the last one and no more: each
// written rectangle, one that holds another once, many scattered ones as their bounding
// rectangle, a lock of no rectangle the whole texture. What GL then holds is what was written,
// whether the texture was drawn with since the last present or not.
TEST_F(D3D8Device, TextureUploadsWhatChangedSinceTheLastDraw) {
  struct Case {
    const char* label;
    std::vector<RECT> locks;  // left, top, right, bottom; all zero: no rectangle
    uint64_t texels;
  };
  const std::vector<Case> cases = {
      {"one rectangle", {{2, 1, 6, 3}}, 8},
      {"two apart", {{0, 0, 2, 2}, {6, 6, 8, 8}}, 8},
      {"one inside another", {{1, 1, 7, 7}, {2, 2, 4, 4}}, 36},
      {"one around another", {{2, 2, 4, 4}, {1, 1, 7, 7}}, 36},
      {"nine scattered", {{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}, {6, 0, 7, 1}, {0, 2, 1, 3}, {2, 2, 3, 3},
                          {4, 2, 5, 3}, {6, 2, 7, 3}, {1, 5, 2, 6}}, 7 * 6},
      {"the whole texture", {{0, 0, 0, 0}}, 64},
      {"an empty rectangle", {{3, 3, 3, 5}}, 0},
  };
  IDirect3DTexture8* tex = patternTexture(dev, D3DFMT_A8R8G8B8, 0xFF800000);
  dev->SetTexture(0, tex);
  quad(0, 0, 8, 8, 0xFFFFFFFF);
  uint32_t value = 0xFF000001;
  for (bool present : {false, true}) {
    for (const Case& c : cases) {
      if (present) dev->Present(nullptr, nullptr, nullptr, nullptr);
      const uint64_t before = dev->debugTexelsUploaded;
      for (const RECT& r : c.locks) {
        const bool whole = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
        D3DLOCKED_RECT lr;
        ASSERT_EQ(tex->LockRect(0, &lr, whole ? nullptr : &r, 0), D3D_OK) << c.label;
        const RECT w = whole ? RECT{0, 0, 8, 8} : r;
        for (int y = 0; y < w.bottom - w.top; ++y)
          for (int x = 0; x < w.right - w.left; ++x)
            reinterpret_cast<uint32_t*>(static_cast<BYTE*>(lr.pBits) + y * lr.Pitch)[x] = value++;
        tex->UnlockRect(0);
      }
      quad(0, 0, 8, 8, 0xFFFFFFFF);
      EXPECT_EQ(dev->debugTexelsUploaded - before, c.texels) << c.label << (present ? " after a present" : "");
      std::vector<uint32_t> inGL(64);
      ASSERT_TRUE(tex->debugReadUploaded(reinterpret_cast<BYTE*>(inGL.data()))) << c.label;
      EXPECT_EQ(inGL, texels(tex)) << c.label << (present ? " after a present" : "");
    }
  }
  dev->SetTexture(0, nullptr);
  tex->Release();
}

namespace {

IDirect3DTexture8* solidTexture(IDirect3DDevice8* dev, uint32_t texel) {
  IDirect3DTexture8* tex = nullptr;
  EXPECT_EQ(dev->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT lr;
  EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
  *static_cast<uint32_t*>(lr.pBits) = texel;
  tex->UnlockRect(0);
  return tex;
}

}  // namespace

// Gathered quads must come out as if each had been drawn on its own, in the order drawn: a
// state, texture or kind of draw that cannot join the batch sends it first, a back-buffer read
// sees every draw before it, a write to texels a gathered quad samples sends it first (one to
// other texels does not), and transforms are taken when each draw is made.
TEST_F(D3D8Device, GatheredDrawsKeepTheirOrderAcrossWhatComesBetween) {
  constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, BLACK = 0xFF000000;
  constexpr uint32_t WHITE = 0xFFFFFFFF;
  IDirect3DTexture8* white = solidTexture(dev, 0xFFFFFFFF);
  IDirect3DTexture8* grey = solidTexture(dev, 0xFF808080);
  D3DXMATRIX id, right;
  D3DXMatrixIdentity(&id);
  D3DXMatrixTranslation(&right, 20, 0, 0);
  struct Picture {
    std::vector<uint32_t> midway;  // read between the two quads, where a case asks for it
  };
  struct Case {
    const char* label;
    // Called after the first quad (red, pixels 0..7 of row 4) and before the second (green, 4..11).
    std::function<void(Picture&)> between;
    uint32_t first;    // pixel 1: the first quad alone
    uint32_t overlap;  // pixel 5: the second quad over the first
    uint32_t second;   // the second quad alone: pixel 10, or 30 where it moved right
    int secondAt;
    uint64_t batches;
  };
  const uint32_t halfGreen = 0xFF008000, greyGreen = 0xFF008000, greenOverRed = 0xFF7F8000;
  auto fill = [](IDirect3DTexture8* t, uint32_t texel) {
    D3DLOCKED_RECT lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
    *static_cast<uint32_t*>(lr.pBits) = texel;
    t->UnlockRect(0);
  };
  IDirect3DSurface8* whiteLevel = level0(white);
  IDirect3DSurface8* greyLevel = level0(grey);
  const std::vector<Case> cases = {
      {"nothing", [](Picture&) {}, RED, GREEN, GREEN, 10, 1},
      {"another texture", [&](Picture&) { dev->SetTexture(0, grey); }, RED, greyGreen, greyGreen, 10, 2},
      {"another texture and back again",
       [&](Picture&) {
         dev->SetTexture(0, grey);
         dev->SetTexture(0, white);
       },
       RED, GREEN, GREEN, 10, 1},
      {"the colour taken from the texture alone",
       [&](Picture&) { dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1); }, RED, WHITE, WHITE, 10, 2},
      {"the stage changed and back again",
       [&](Picture&) {
         dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
         dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
       },
       RED, GREEN, GREEN, 10, 1},
      {"a quad of another texture wholly off the screen",
       [&](Picture&) {
         dev->SetTexture(0, grey);
         quad(W + 2, 0, W + 10, 8, BLUE);
         dev->SetTexture(0, white);
       },
       RED, GREEN, GREEN, 10, 1},
      {"blending turned on", [&](Picture&) { dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1); }, RED, greenOverRed,
       halfGreen, 10, 2},
      {"blending turned on and off again",
       [&](Picture&) {
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
       },
       RED, GREEN, GREEN, 10, 1},
      {"blending on with the source weighed zero",
       [&](Picture&) {
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
       },
       RED, 0xFF7F0000, BLACK, 10, 2},
      {"blending and the source weight changed, blending alone back again",
       [&](Picture&) {
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
       },
       RED, GREEN, GREEN, 10, 2},
      {"the source weight changed, then blending changed and back again",
       [&](Picture&) {
         dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
         dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
       },
       RED, GREEN, GREEN, 10, 1},
      {"the world moved", [&](Picture&) { dev->SetTransform(D3DTS_WORLD, &right); }, RED, RED, GREEN, 30, 1},
      {"the view moved", [&](Picture&) { dev->SetTransform(D3DTS_VIEW, &right); }, RED, RED, GREEN, 30, 1},
      {"a line across both",
       [&](Picture&) {
         const V line[2] = {{-1, 4, 0, BLUE, 0, 0}, {W + 1, 4, 0, BLUE, 0, 0}};
         ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(V)), D3D_OK);
       },
       BLUE, GREEN, GREEN, 10, 2},
      {"a back-buffer read", [&](Picture& p) { p.midway = grab(); }, RED, GREEN, GREEN, 10, 2},
      {"the texels of a texture no gathered quad samples written", [&](Picture&) { fill(grey, 0xFF808080); }, RED,
       GREEN, GREEN, 10, 1},
      {"a copy into a texture no gathered quad samples",
       [&](Picture&) { ASSERT_EQ(dev->CopyRects(greyLevel, nullptr, 0, greyLevel, nullptr), D3D_OK); }, RED, GREEN,
       GREEN, 10, 1},
      {"the texels of the gathered quad's texture written", [&](Picture&) { fill(white, 0xFF808080); }, RED,
       greyGreen, greyGreen, 10, 2},
      {"a copy into the gathered quad's texture",
       [&](Picture&) { ASSERT_EQ(dev->CopyRects(greyLevel, nullptr, 0, whiteLevel, nullptr), D3D_OK); }, RED,
       greyGreen, greyGreen, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dev->SetTransform(D3DTS_WORLD, &id);
    dev->SetTransform(D3DTS_VIEW, &id);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    dev->SetTexture(0, white);
    fill(white, WHITE);  // a case may have written it
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
    const uint64_t before = dev->debugBatchesDrawn;
    Picture picture;
    quad(0, 0, 8, 8, RED);
    c.between(picture);
    quad(4, 0, 12, 8, 0x8000FF00);  // half transparent where blending is on
    const std::vector<uint32_t> px = grab();
    EXPECT_EQ(dev->debugBatchesDrawn - before, c.batches);
    const uint32_t* row = px.data() + 4 * W;
    EXPECT_EQ(row[1], c.first);
    EXPECT_EQ(row[5], c.overlap);
    EXPECT_EQ(row[c.secondAt], c.second);
    if (c.secondAt != 10) {
      EXPECT_EQ(row[10], BLACK);
    }
    if (!picture.midway.empty()) {
      EXPECT_EQ(picture.midway[4 * W + 5], RED);     // the first quad is in the read
      EXPECT_EQ(picture.midway[4 * W + 10], BLACK);  // the second is not there yet
    }
  }
  dev->SetTexture(0, nullptr);
  whiteLevel->Release();
  greyLevel->Release();
  white->Release();
  grey->Release();
}

// A quad wholly beyond one side of the screen fills nothing, so it neither sends the gathered
// quads nor starts a batch of its own; one reaching into the screen by a pixel is drawn there,
// in a draw of its own (the two quads of the other texture around it, far from it, go in one).
TEST_F(D3D8Device, QuadsBeyondTheScreenSplitNoBatch) {
  IDirect3DTexture8* white = solidTexture(dev, 0xFFFFFFFF);
  IDirect3DTexture8* grey = solidTexture(dev, 0xFF808080);
  struct Case {
    const char* label;
    float x0, y0, x1, y1;  // the quad of the other texture, in pixels
    uint64_t batches;
    int seenX, seenY;  // a pixel it covers on the screen, or -1
  };
  const float w = W, h = H;
  const Case cases[] = {
      {"left", -20, 10, -1, 20, 1, -1, -1},
      {"right", w + 1, 10, w + 20, 20, 1, -1, -1},
      {"above", 10, -20, 20, -1, 1, -1, -1},
      {"below", 10, h + 1, 20, h + 20, 1, -1, -1},
      {"far beyond a corner", -5000, -5000, -4000, -4000, 1, -1, -1},
      {"reaching one pixel in from the left", -20, 10, 1, 20, 2, 0, 15},
      {"reaching one pixel in from below", 10, h - 1, 20, h + 20, 2, 15, H - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const uint64_t draws = dev->debugDrawCalls, before = dev->debugBatchesDrawn;
    dev->SetTexture(0, white);
    quad(30, 30, 34, 34, 0xFFFF0000);
    dev->SetTexture(0, grey);
    quad(c.x0, c.y0, c.x1, c.y1, 0xFFFFFFFF);
    dev->SetTexture(0, white);
    quad(36, 30, 40, 34, 0xFF00FF00);
    const std::vector<uint32_t> px = grab();
    EXPECT_EQ(dev->debugDrawCalls - draws, 3u) << "every draw is accepted";
    EXPECT_EQ(dev->debugBatchesDrawn - before, c.batches);
    EXPECT_EQ(px[32 * W + 31], 0xFFFF0000u);
    EXPECT_EQ(px[32 * W + 37], 0xFF00FF00u);
    if (c.seenX >= 0) {
      EXPECT_EQ(px[size_t(c.seenY) * W + size_t(c.seenX)], 0xFF808080u);
    }
    int greyPixels = 0;
    for (uint32_t p : px) greyPixels += p == 0xFF808080u;
    EXPECT_EQ(greyPixels, c.seenX >= 0 ? 10 : 0);
  }
  dev->SetTexture(0, nullptr);
  white->Release();
  grey->Release();
}

// The gathered quads hold their texture: the stage may let go of it, and the program its last
// reference, before they are drawn.
TEST_F(D3D8Device, GatheredDrawsKeepATextureTheStageLetGo) {
  IDirect3DTexture8* grey = solidTexture(dev, 0xFF808080);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  dev->SetTexture(0, grey);
  quad(0, 0, 8, 8, 0xFFFFFFFF);
  dev->SetTexture(0, nullptr);
  grey->Release();
  quad(10, 0, 18, 8, 0xFF00FF00);
  const std::vector<uint32_t> px = grab();
  EXPECT_EQ(px[4 * W + 4], 0xFF808080u);
  EXPECT_EQ(px[4 * W + 14], 0xFF00FF00u);
}

// Gathered quads wait for the frame's end: a texture one of them samples, changed after the stage
// moved on to another, still shows it the texels it had when it was drawn.
TEST_F(D3D8Device, GatheredDrawsSampleTheTexelsOfTheirOwnTime) {
  IDirect3DTexture8* first = solidTexture(dev, 0xFF808080);
  IDirect3DTexture8* other = solidTexture(dev, 0xFFFFFFFF);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  dev->SetTexture(0, first);
  quad(0, 0, 8, 8, 0xFFFFFFFF);
  dev->SetTexture(0, other);
  quad(10, 0, 18, 8, 0xFF00FF00);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(first->LockRect(0, &lr, nullptr, 0), D3D_OK);
  *static_cast<uint32_t*>(lr.pBits) = 0xFF0000FF;
  first->UnlockRect(0);
  dev->SetTexture(0, first);
  quad(20, 0, 28, 8, 0xFFFFFFFF);
  const std::vector<uint32_t> px = grab();
  EXPECT_EQ(px[4 * W + 4], 0xFF808080u);
  EXPECT_EQ(px[4 * W + 14], 0xFF00FF00u);
  EXPECT_EQ(px[4 * W + 24], 0xFF0000FFu);
  dev->SetTexture(0, nullptr);
  first->Release();
  other->Release();
}

// What the frame benchmarks read of the hand-overs of gathered batches to GL: one is counted for
// each hand-over that draws something (before a texture that waiting batches sample changes, and
// at a read of the picture), none where nothing waits; while asked, the calling thread's CPU time
// in them is added up, and the draws come out as they do untimed.
TEST_F(D3D8Device, HandOversOfGatheredBatchesAreCountedAndTimedWhenAsked) {
  IDirect3DTexture8* grey = solidTexture(dev, 0xFF808080);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  double ms = 0;
  dev->debugFlushCpuMs = &ms;
  const uint64_t before = dev->debugFlushes;
  dev->SetTexture(0, grey);
  quad(0, 0, 8, 8, 0xFFFFFFFF);
  quad(10, 0, 18, 8, 0xFFFFFFFF);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(grey->LockRect(0, &lr, nullptr, 0), D3D_OK);  // the two quads wait on it
  *static_cast<uint32_t*>(lr.pBits) = 0xFF0000FF;
  grey->UnlockRect(0);
  EXPECT_EQ(dev->debugFlushes - before, 1u);
  const double first = ms;
  EXPECT_GT(first, 0.0);
  quad(20, 0, 28, 8, 0xFFFFFFFF);
  std::vector<uint32_t> px = grab();
  EXPECT_EQ(dev->debugFlushes - before, 2u);
  EXPECT_GT(ms, first);
  EXPECT_EQ(dev->debugFlushCpuMs, &ms);
  EXPECT_EQ(px[4 * W + 4], 0xFF808080u);
  EXPECT_EQ(px[4 * W + 14], 0xFF808080u);
  EXPECT_EQ(px[4 * W + 24], 0xFF0000FFu);
  const double both = ms;
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  px = grab();
  EXPECT_EQ(dev->debugFlushes - before, 2u) << "nothing waited";
  EXPECT_EQ(ms, both);
  dev->debugFlushCpuMs = nullptr;
  quad(30, 0, 38, 8, 0xFFFFFFFF);
  px = grab();
  EXPECT_EQ(dev->debugFlushes - before, 3u);
  EXPECT_EQ(ms, both) << "no longer asked";
  EXPECT_EQ(px[4 * W + 34], 0xFF0000FFu);
  dev->SetTexture(0, nullptr);
  grey->Release();
}

// A record of a frame holds every draw as GL received it: its triangles in clip space, its state
// and its texture's texels, once a texture, with the quads off the screen among them.
TEST_F(D3D8Device, CaptureRecordsEachDrawWithItsStateAndTexels) {
  IDirect3DTexture8* grey = solidTexture(dev, 0xFF808080);
  IDirect3DTexture8* red = solidTexture(dev, 0x80FF0000);
  IDirect3DDevice8::DebugCapture capture;
  dev->debugCapture = &capture;
  dev->SetTexture(0, grey);
  quad(0, 0, 8, 8, 0xFFFFFFFF);
  dev->SetTexture(0, red);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  quad(-40, 0, -20, 8, 0xFFFFFFFF);
  dev->SetTexture(0, grey);
  quad(10, 0, 18, 8, 0xFF00FF00);
  dev->debugCapture = nullptr;
  grab();
  ASSERT_EQ(capture.draws.size(), 3u);
  EXPECT_FALSE(capture.bOther);
  ASSERT_EQ(capture.textures.size(), 2u);
  EXPECT_EQ(capture.textures[0].bgra, std::vector<uint32_t>{0xFF808080u});
  EXPECT_EQ(capture.textures[1].bgra, std::vector<uint32_t>{0x80FF0000u});
  const int textureOf[3] = {0, 1, 0};
  const bool blended[3] = {false, true, true};
  for (int i = 0; i < 3; ++i) {
    const auto& d = capture.draws[size_t(i)];
    EXPECT_EQ(d.texture, textureOf[i]) << i;
    EXPECT_EQ(d.state.blend, blended[i]) << i;
    EXPECT_EQ(d.corners.size(), 6u) << i;
  }
  // The first quad's first corner: pixel (0, 0)'s corner, the top left of the clip square.
  const auto& corner = capture.draws[0].corners[0];
  EXPECT_FLOAT_EQ(corner.x / corner.w, -1.0f);
  EXPECT_FLOAT_EQ(corner.y / corner.w, 1.0f);
  EXPECT_EQ(capture.draws[2].corners[0].color, 0xFF00FF00u);
  const V point[1] = {{4, 4, 0, 0xFFFFFFFF, 0, 0}};
  dev->debugCapture = &capture;
  dev->DrawPrimitiveUP(D3DPT_POINTLIST, 1, point, sizeof(V));
  dev->debugCapture = nullptr;
  EXPECT_TRUE(capture.bOther) << "a point is not gathered: the record says it misses a draw";
  dev->SetTexture(0, nullptr);
  grey->Release();
  red->Release();
}

// Quads of two textures taking turns: each one drawn lands over the one before, never grouped
// by texture.
TEST_F(D3D8Device, InterleavedTexturesKeepTheDrawOrder) {
  IDirect3DTexture8* white = solidTexture(dev, 0xFFFFFFFF);
  IDirect3DTexture8* grey = solidTexture(dev, 0xFF808080);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  const uint64_t before = dev->debugBatchesDrawn;
  // Quad i covers pixels i*2 .. i*2+5 of row 4: only its first two are left uncovered.
  const D3DCOLOR colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (int i = 0; i < 6; ++i) {
    dev->SetTexture(0, i % 2 ? grey : white);
    quad(float(i * 2), 0, float(i * 2 + 6), 8, colours[i]);
  }
  std::vector<uint32_t> px = grab();
  EXPECT_EQ(dev->debugBatchesDrawn - before, 6u);
  for (int i = 0; i < 6; ++i) {
    const uint32_t c = colours[i];
    // Through the grey texture a full channel comes out at 0x80.
    const uint32_t seen = i % 2 ? (0xFF000000 | (c & 0x800000) | (c & 0x8000) | (c & 0x80)) : c;
    for (int x = i * 2; x < i * 2 + (i == 5 ? 6 : 2); ++x)
      EXPECT_EQ(px[4 * W + size_t(x)], seen) << "quad " << i << " x " << x;
  }
  dev->SetTexture(0, nullptr);
  white->Release();
  grey->Release();
}

// Draws of one texture go to GL together across draws of others between them that fill none of
// their pixels; a draw between that overlaps keeps its place. Each picture is the one the quads
// give sent to GL one by one, in their order.
TEST_F(D3D8Device, GatheredDrawsJoinAcrossDrawsElsewhereOnTheScreen) {
  IDirect3DTexture8* textures[3] = {solidTexture(dev, 0xFFFFFFFF), solidTexture(dev, 0xFF808080),
                                    solidTexture(dev, 0xFF404040)};
  struct Q {
    int texture;
    float x0, y0, x1, y1;
  };
  struct Case {
    const char* label;
    std::vector<Q> quads;
    uint64_t glDraws;
  };
  const std::vector<Case> cases = {
      {"the second of A apart from the B between: it joins the first", {{0, 0, 0, 8, 8}, {1, 20, 0, 28, 8}, {0, 40, 0, 48, 8}}, 2},
      {"the second of A over the B between", {{0, 0, 0, 8, 8}, {1, 20, 0, 28, 8}, {0, 24, 4, 32, 12}}, 3},
      {"the second of A beside the B between, in other rows",
       {{0, 0, 0, 8, 8}, {1, 20, 0, 28, 8}, {0, 24, 10, 32, 16}},
       2},
      {"two textures taking turns, each pair overlapping: each joins its own",
       {{0, 0, 0, 8, 8}, {1, 4, 4, 12, 12}, {0, 40, 0, 48, 8}, {1, 44, 4, 52, 12}},
       2},
      {"a B between that reaches the second of A through a later draw of its own",
       {{0, 0, 0, 8, 8}, {1, 20, 0, 28, 8}, {1, 40, 0, 48, 8}, {0, 44, 4, 52, 12}},
       3},
      {"a C between that the second of A overlaps, though the B before lies apart",
       {{0, 0, 0, 8, 8}, {1, 20, 0, 28, 8}, {2, 40, 0, 48, 8}, {0, 44, 4, 52, 12}},
       4},
      {"the first of A joined by one, then reached by the B after",
       {{0, 0, 0, 8, 8}, {1, 20, 0, 28, 8}, {0, 40, 0, 48, 8}, {1, 44, 4, 52, 12}, {0, 46, 6, 56, 16}},
       3},
  };
  const D3DCOLOR colours[5] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF};
  auto draw = [&](const std::vector<Q>& quads, bool oneByOne) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    for (size_t i = 0; i < quads.size(); ++i) {
      const Q& q = quads[i];
      dev->SetTexture(0, textures[q.texture]);
      quad(q.x0, q.y0, q.x1, q.y1, colours[i]);
      if (oneByOne) grab();
    }
    return grab();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<uint32_t> expected = draw(c.quads, true);
    const uint64_t before = dev->debugBatchesDrawn;
    const std::vector<uint32_t> px = draw(c.quads, false);
    EXPECT_EQ(dev->debugBatchesDrawn - before, c.glDraws);
    int differing = 0;
    for (size_t i = 0; i < px.size(); ++i) differing += px[i] != expected[i];
    EXPECT_EQ(differing, 0);
    // Each quad shows at its first corner, which none after it covers.
    for (size_t i = 0; i < c.quads.size(); ++i)
      EXPECT_NE(px[size_t(c.quads[i].y0) * W + size_t(c.quads[i].x0)], 0xFF000000u) << "quad " << i;
  }
  dev->SetTexture(0, nullptr);
  for (IDirect3DTexture8* t : textures) t->Release();
}

// A triangle of a draw wholly beyond one side of the clip volume fills nothing: GL is not given
// it, while the rest of the draw is drawn as before.
TEST_F(D3D8Device, TrianglesBeyondTheScreenAreLeftOut) {
  IDirect3DTexture8* white = solidTexture(dev, 0xFFFFFFFF);
  dev->SetTexture(0, white);
  struct Case {
    const char* label;
    float x[3];   // a strip of two quads between these columns, rows 10 to 20
    uint64_t drawn;  // of its four triangles
    int firstLit, lastLit;  // the columns lit in row 15
  };
  const float w = W;
  const Case cases[] = {
      {"both on the screen", {2, 12, 22}, 4, 2, 21},
      {"the first quad beyond the left edge", {-30, -10, 10}, 2, 0, 9},
      {"the second quad beyond the right edge", {50, 60, w + 10}, 4, 50, W - 1},
      {"the second quad wholly beyond the right edge", {50, w + 1, w + 20}, 2, 50, W - 1},
      {"both beyond the right edge", {w + 1, w + 10, w + 20}, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const uint64_t before = dev->debugTrianglesDrawn;
    V v[6];
    for (int i = 0; i < 6; ++i) v[i] = V{c.x[i / 2] - 0.5f, (i % 2 ? 20 : 10) - 0.5f, 0, 0xFF00FF00, 0, 0};
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 4, v, sizeof(V)), D3D_OK);
    const std::vector<uint32_t> px = grab();
    EXPECT_EQ(dev->debugTrianglesDrawn - before, c.drawn);
    int first = -1, last = -1, lit = 0;
    for (int x = 0; x < W; ++x)
      if (px[15 * W + size_t(x)] == 0xFF00FF00u) last = x, first = first < 0 ? x : first;
    for (uint32_t p : px) lit += p != 0xFF000000u;
    EXPECT_EQ(first, c.firstLit);
    EXPECT_EQ(last, c.lastLit);
    EXPECT_EQ(lit, c.lastLit < 0 ? 0 : (c.lastLit - c.firstLit + 1) * 10);
  }
  dev->SetTexture(0, nullptr);
  white->Release();
}
