// 256 x 256 textures packed into the device's shared pages: draws over several of them batch,
// and every pixel comes out as it does with each texture in a GL object of its own. Textures
// keep no system-memory copy once GL has them, and a lock still reads their texels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "platform/d3dx/D3DX8Math.h"
#include "platform/window/MainWindow.h"
#include "PixelDeviceTest.h"

namespace {

struct V {
  float x, y, z;
  D3DCOLOR c;
  float u, v;
};

constexpr int N = 256;  // the packed textures' size

// A texel no neighbour shares, its alpha varied too.
uint32_t texelOf(int seed, int x, int y) {
  uint32_t h = uint32_t(seed) * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h | 0x40000000u;
}

class D3D8TexturePacking : public PixelDeviceTest {
 protected:
  void SetUp() override {
    openDevice(W, H);
    if (HasFatalFailure()) return;
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    dev->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  }
  void TearDown() override {
    if (dev) dev->SetTexture(0, nullptr);
    for (IDirect3DTexture8* t : made) t->Release();
    PixelDeviceTest::TearDown();
  }
  // A 256 x 256 texture with texelOf(seed) written over `written` only (the rest stays
  // transparent black), released with the fixture.
  IDirect3DTexture8* texture(int seed, RECT written) {
    IDirect3DTexture8* t = nullptr;
    EXPECT_EQ(dev->CreateTexture(N, N, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(t->LockRect(0, &lr, &written, 0), D3D_OK);
    for (int y = written.top; y < written.bottom; ++y)
      for (int x = written.left; x < written.right; ++x)
        reinterpret_cast<uint32_t*>(static_cast<BYTE*>(lr.pBits) + (y - written.top) * lr.Pitch)[x - written.left] =
            texelOf(seed, x, y);
    t->UnlockRect(0);
    made.push_back(t);
    return t;
  }
  static uint32_t expected(int seed, RECT written, int x, int y) {
    return x >= written.left && x < written.right && y >= written.top && y < written.bottom ? texelOf(seed, x, y) : 0;
  }
  // A quad over pixels [x0, x1) x [y0, y1) showing texture coordinates (u0, v0)..(u1, v1).
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    V v[4] = {{x0 - 0.5f, y0 - 0.5f, 0, 0xFFFFFFFF, u0, v0}, {x1 - 0.5f, y0 - 0.5f, 0, 0xFFFFFFFF, u1, v0},
              {x0 - 0.5f, y1 - 0.5f, 0, 0xFFFFFFFF, u0, v1}, {x1 - 0.5f, y1 - 0.5f, 0, 0xFFFFFFFF, u1, v1}};
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V)), D3D_OK);
  }
  static constexpr int W = 96, H = 64;
  std::vector<IDirect3DTexture8*> made;
};

// Two textures written whole (tiles of a larger picture) and two written over a part (small
// pictures in a texture of the limit's size).
const RECT WRITTEN[4] = {{0, 0, N, N}, {10, 20, 50, 60}, {0, 0, N, N}, {0, 0, 37, 23}};

}  // namespace

// Each case draws the four textures side by side, once with every texture in its own GL object
// and once packed: the pictures must be equal, to the last bit with point sampling (samples off
// the texels' edges), within two levels of a channel's 255 where filtering weighs texels (a
// page's coordinates carry a few bits less below the texel, which moves a filter weight by its
// last step). The coordinates reach the texels' border (filtering past the written texels, across
// the texture's edge where wrapping reads the other side) as far as a page can show it; beyond
// that, or with clamped addressing, the texture leaves its page and still shows the same.
TEST_F(D3D8TexturePacking, PackedTexturesDrawTheirOwnPixelsInOneBatch) {
  struct Case {
    const char* label;
    DWORD filter, address;
    // Texture coordinates in texels of texture i, and the quad's size in pixels.
    std::function<void(const RECT&, float*, float*, float*, float*)> texels;
    float w, h;
    bool repeatFirst;  // the first texture drawn again after the four, repeating to u = v = 2
    bool staysPacked;  // all four still in their page after the draws but a repeated one
    uint64_t packedBatches;
  };
  auto written = [](float grow) {
    return [grow](const RECT& r, float* u0, float* v0, float* u1, float* v1) {
      *u0 = float(r.left) - grow, *v0 = float(r.top) - grow, *u1 = float(r.right) + grow, *v1 = float(r.bottom) + grow;
    };
  };
  auto corner = [](const RECT& r, float* u0, float* v0, float* u1, float* v1) {
    *u0 = float(r.left), *v0 = float(r.top), *u1 = float(r.left) + 20, *v1 = float(r.top) + 14;
  };
  // Six texels by six from a corner of the written ones, magnified: filtering reads the border.
  auto nearCorner = [](const RECT& r, float* u0, float* v0, float* u1, float* v1) {
    *u0 = float(r.left), *v0 = float(r.top), *u1 = float(r.left) + 6, *v1 = float(r.top) + 6;
  };
  auto farCorner = [](const RECT& r, float* u0, float* v0, float* u1, float* v1) {
    *u0 = float(r.right) - 6, *v0 = float(r.bottom) - 6, *u1 = float(r.right), *v1 = float(r.bottom);
  };
  const Case cases[] = {
      {"texel for pixel, point sampling", D3DTEXF_POINT, D3DTADDRESS_WRAP, corner, 20, 14, false, true, 1},
      {"texel for pixel, bilinear", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, corner, 20, 14, false, true, 1},
      {"the written texels magnified, bilinear", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, written(0), 23, 60, false, true, 1},
      {"the border before the written texels, bilinear", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, nearCorner, 23, 30, false,
       true, 1},
      {"the border after the written texels, bilinear", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, farCorner, 23, 30, false,
       true, 1},
      {"the written texels shrunk, bilinear", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, written(0), 13, 9, false, true, 1},
      {"half a texel past the written ones, bilinear", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, written(0.5f), 23, 41, false,
       true, 1},
      // A scale that puts no pixel's centre on a texel's edge, where a sample could fall either way.
      {"half a texel past the written ones, point sampling", D3DTEXF_POINT, D3DTADDRESS_WRAP, written(0.5f), 22.37f,
       40.61f, false, true, 1},
      {"two texels past the written ones", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, written(2), 23, 41, false, false, 4},
      {"a texture repeated past its edge", D3DTEXF_LINEAR, D3DTADDRESS_WRAP, written(0), 23, 30, true, true, 2},
      {"clamped addressing", D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, written(0), 23, 60, false, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<uint32_t> pictures[2];
    uint64_t batches[2];
    for (int packed = 0; packed < 2; ++packed) {
      dev->packTextures = packed == 1;
      IDirect3DTexture8* t[4];
      for (int i = 0; i < 4; ++i) t[i] = texture(i + 1, WRITTEN[i]);
      dev->SetTextureStageState(0, D3DTSS_MAGFILTER, c.filter);
      dev->SetTextureStageState(0, D3DTSS_MINFILTER, c.filter);
      dev->SetTextureStageState(0, D3DTSS_ADDRESSU, c.address);
      dev->SetTextureStageState(0, D3DTSS_ADDRESSV, c.address);
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
      const uint64_t before = dev->debugBatchesDrawn;
      for (int i = 0; i < 4; ++i) {
        float u0, v0, u1, v1;
        c.texels(WRITTEN[i], &u0, &v0, &u1, &v1);
        dev->SetTexture(0, t[i]);
        quad(float(i * 24), 2, float(i * 24) + c.w, 2 + c.h, u0 / N, v0 / N, u1 / N, v1 / N);
      }
      if (c.repeatFirst) {
        dev->SetTexture(0, t[0]);
        quad(0, 34, 23, 62, 0, 0, 2, 2);
      }
      pictures[packed] = grab();
      batches[packed] = dev->debugBatchesDrawn - before;
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t[i]->debugPacked(), packed == 1 && c.staysPacked && !(c.repeatFirst && i == 0)) << "texture " << i;
    }
    // Apart from the others, the repeated texture joins its first draw.
    EXPECT_EQ(batches[0], 4u) << "one each, unpacked";
    EXPECT_EQ(batches[1], c.packedBatches);
    const int tolerance = c.filter == D3DTEXF_POINT ? 0 : 2;
    int differing = 0;
    for (size_t p = 0; p < pictures[0].size(); ++p) {
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int(pictures[0][p] >> shift & 0xFF) - int(pictures[1][p] >> shift & 0xFF)));
      if (most > tolerance && differing++ < 3)
        ADD_FAILURE() << "pixel " << p % W << "," << p / W << ": " << std::hex << pictures[1][p] << " packed, "
                      << pictures[0][p] << " alone";
    }
    EXPECT_EQ(differing, 0);
  }
}

// Packed draws of one state go to GL together whatever texture each has; any change of state
// between them splits the batch, a change undone before the next draw does not, and a draw of
// another state between them splits it only where it overlaps the later ones.
TEST_F(D3D8TexturePacking, AStateChangeSplitsDrawsOverPackedTextures) {
  IDirect3DTexture8* t[3];
  for (int i = 0; i < 3; ++i) t[i] = texture(i + 1, WRITTEN[i]);
  struct Case {
    const char* label;
    std::function<void()> between;  // between the second and the third draw
    uint64_t batches;
  };
  const Case cases[] = {
      {"nothing", [] {}, 1},
      {"blending turned off", [&] { dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0); }, 2},
      {"blending turned off and on again",
       [&] {
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
       },
       1},
      {"the filter changed", [&] { dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR); }, 2},
      {"a draw without a texture over the packed ones",
       [&] {
         dev->SetTexture(0, nullptr);
         quad(20, 4, 30, 14, 0, 0, 1, 1);
       },
       3},
      // Nothing drawn between fills a pixel of the later ones: they go with the first two.
      {"a draw without a texture apart from them",
       [&] {
         dev->SetTexture(0, nullptr);
         quad(80, 40, 90, 50, 0, 0, 1, 1);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    dev->flushBatch();
    const uint64_t before = dev->debugBatchesDrawn;
    dev->SetTexture(0, t[0]);
    quad(0, 0, 10, 10, 0, 0, 1, 1);
    dev->SetTexture(0, t[1]);
    quad(12, 0, 22, 10, 10.0f / N, 20.0f / N, 50.0f / N, 60.0f / N);
    c.between();
    dev->SetTexture(0, t[2]);
    quad(24, 0, 34, 10, 0, 0, 1, 1);
    dev->SetTexture(0, t[0]);
    quad(36, 0, 46, 10, 0, 0, 1, 1);
    dev->flushBatch();
    EXPECT_EQ(dev->debugBatchesDrawn - before, c.batches);
    for (IDirect3DTexture8* each : t) EXPECT_TRUE(each->debugPacked());
  }
}

// Once GL has a texture's texels the system-memory copy goes; a lock reads them back (packed or
// not, the never written ones transparent black), after which the texture keeps its copy and
// what is written through the lock is drawn. A copy between textures reads a released one too.
TEST_F(D3D8TexturePacking, UploadedTexturesHoldNoCopyAndLocksReadThemBack) {
  for (bool pack : {false, true}) {
    SCOPED_TRACE(pack ? "packed" : "alone");
    dev->packTextures = pack;
    const RECT part = WRITTEN[1];
    IDirect3DTexture8* t = texture(7, part);
    EXPECT_TRUE(t->debugHoldsCopy()) << "nothing uploaded yet";
    t->PreLoad();
    EXPECT_FALSE(t->debugHoldsCopy());
    EXPECT_EQ(t->debugPacked(), pack);
    std::vector<uint32_t> held(size_t(N) * N);
    ASSERT_TRUE(t->debugReadUploaded(reinterpret_cast<BYTE*>(held.data())));
    int wrong = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) wrong += held[size_t(y) * N + size_t(x)] != expected(7, part, x, y);
    EXPECT_EQ(wrong, 0) << "texels GL holds";

    // A copy out of the released texture into another.
    IDirect3DTexture8* other = texture(8, RECT{0, 0, 1, 1});
    IDirect3DSurface8 *from = nullptr, *to = nullptr;
    ASSERT_EQ(t->GetSurfaceLevel(0, &from), D3D_OK);
    ASSERT_EQ(other->GetSurfaceLevel(0, &to), D3D_OK);
    const RECT source{part.left, part.top, part.left + 2, part.top + 1};
    const POINT at{5, 6};
    EXPECT_EQ(dev->CopyRects(from, &source, 1, to, &at), D3D_OK);
    from->Release();
    to->Release();
    D3DLOCKED_RECT lr;
    ASSERT_EQ(other->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* copied = static_cast<const uint32_t*>(lr.pBits);
    EXPECT_EQ(copied[6 * N + 5], texelOf(7, part.left, part.top));
    EXPECT_EQ(copied[6 * N + 6], texelOf(7, part.left + 1, part.top));
    other->UnlockRect(0);
    EXPECT_TRUE(t->debugHoldsCopy()) << "read back for the copy";

    // Written through a lock after the upload: drawn as written.
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
    auto* texels = static_cast<uint32_t*>(lr.pBits);
    wrong = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) wrong += texels[size_t(y) * N + size_t(x)] != expected(7, part, x, y);
    EXPECT_EQ(wrong, 0) << "texels the lock reads";
    texels[0] = 0xFF00FF00;
    t->UnlockRect(0);
    EXPECT_FALSE(t->debugPacked()) << "changed after its upload, it has its own GL object";
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    dev->SetTexture(0, t);
    quad(0, 0, 4, 4, 0, 0, 1.0f / N, 1.0f / N);
    const std::vector<uint32_t> px = grab();
    EXPECT_EQ(px[W + 1], 0xFF00FF00u);
    EXPECT_TRUE(t->debugHoldsCopy()) << "a texture changed after its upload keeps its copy";
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  }
}

// A record of a frame holds a packed texture's draw as the program made it: the texture's own
// coordinates and its texels as a whole texture, so a replay through bare GL shows the frame.
TEST_F(D3D8TexturePacking, CaptureRecordsPackedTexturesWhole) {
  const RECT part = WRITTEN[3];
  IDirect3DTexture8* t = texture(9, part);
  IDirect3DDevice8::DebugCapture capture;
  dev->debugCapture = &capture;
  dev->SetTexture(0, t);
  quad(0, 0, 10, 10, 0, 0, 37.0f / N, 23.0f / N);
  dev->debugCapture = nullptr;
  grab();
  EXPECT_TRUE(t->debugPacked());
  ASSERT_EQ(capture.textures.size(), 1u);
  ASSERT_EQ(capture.textures[0].bgra.size(), size_t(N) * N);
  int wrong = 0;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) wrong += capture.textures[0].bgra[size_t(y) * N + size_t(x)] != expected(9, part, x, y);
  EXPECT_EQ(wrong, 0);
  ASSERT_EQ(capture.draws.size(), 1u);
  float highU = 0;
  for (const auto& corner : capture.draws[0].corners) highU = std::max(highU, corner.u);
  EXPECT_FLOAT_EQ(highU, 37.0f / N);
}

// A page takes seven whole textures with their borders across. Once no texture has joined the last
// page for ATLAS_SETTLED_PRESENTS presents it is cut to the rows it holds (in steps of 32): its
// textures still draw as before and read back as written, a texture that fits in the rows left
// joins it, one that does not begins a page. A page emptied is whole again.
TEST_F(D3D8TexturePacking, TheLastPageIsCutToTheRowsItHolds) {
  constexpr int WHOLE = 2048;  // a page's rows before it is cut
  struct Case {
    const char* label;
    DWORD filter;
    int whole;                  // textures written whole
    bool small;                 // and a small picture after them
    std::vector<int> rowsCut;   // the pages' rows once the last has settled
    std::vector<int> rowsMore;  // and after one more whole texture
  };
  const Case cases[] = {
      {"a small picture alone", D3DTEXF_POINT, 0, true, {32}, {32, WHOLE}},
      {"one whole texture", D3DTEXF_LINEAR, 1, false, {288}, {288}},
      {"a row of seven", D3DTEXF_POINT, 7, false, {288}, {288, WHOLE}},
      {"eight and a small picture beside the first row", D3DTEXF_LINEAR, 8, true, {544}, {544}},
      {"forty-nine fill the page's columns", D3DTEXF_POINT, 49, false, {1824}, {1824, WHOLE}},
  };
  struct Placed {
    IDirect3DTexture8* t;
    int seed;
    RECT written;
  };
  // The last pages' rows: the pages of the cases before stay, emptied, ahead of them.
  auto lastRows = [&](size_t count) {
    const std::vector<int> rows = dev->debugAtlasPageRows();
    return std::vector<int>(rows.end() - std::ptrdiff_t(std::min(count, rows.size())), rows.end());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, c.filter);
    dev->SetTextureStageState(0, D3DTSS_MINFILTER, c.filter);
    std::vector<Placed> placed;
    int seed = 0;
    auto add = [&](RECT written) {
      placed.push_back({texture(++seed, written), seed, written});
      placed.back().t->PreLoad();
    };
    for (int i = 0; i < c.whole; ++i) add(WRITTEN[0]);
    if (c.small) add(WRITTEN[3]);
    EXPECT_EQ(lastRows(1), std::vector<int>{WHOLE}) << "whole until it settles";
    // The last texture magnified over its border.
    const Placed last = placed.back();
    auto picture = [&] {
      const RECT& r = last.written;
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
      dev->SetTexture(0, last.t);
      quad(0, 0, 40, 30, (float(r.left) - 0.5f) / N, (float(r.top) - 0.5f) / N, (float(r.right) + 0.5f) / N,
           (float(r.bottom) + 0.5f) / N);
      return grab();
    };
    const int tolerance = c.filter == D3DTEXF_POINT ? 0 : 2;
    auto differing = [tolerance](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
      int n = 0;
      for (size_t p = 0; p < a.size(); ++p)
        for (int shift = 0; shift < 32; shift += 8)
          n += std::abs(int(a[p] >> shift & 0xFF) - int(b[p] >> shift & 0xFF)) > tolerance;
      return n;
    };
    const std::vector<uint32_t> before = picture();
    for (uint64_t i = 1; i < IDirect3DDevice8::ATLAS_SETTLED_PRESENTS; ++i)
      dev->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lastRows(1), std::vector<int>{WHOLE}) << "not settled yet";
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lastRows(c.rowsCut.size()), c.rowsCut);
    EXPECT_EQ(differing(picture(), before), 0) << "drawn from the cut page";
    add(WRITTEN[0]);
    EXPECT_EQ(lastRows(c.rowsMore.size()), c.rowsMore);
    EXPECT_EQ(differing(picture(), before), 0) << "drawn after one more joined";
    for (const Placed& p : placed) {
      EXPECT_TRUE(p.t->debugPacked());
      std::vector<uint32_t> held(size_t(N) * N);
      ASSERT_TRUE(p.t->debugReadUploaded(reinterpret_cast<BYTE*>(held.data())));
      int wrong = 0;
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) wrong += held[size_t(y) * N + size_t(x)] != expected(p.seed, p.written, x, y);
      EXPECT_EQ(wrong, 0) << "texture " << p.seed;
    }
    dev->SetTexture(0, nullptr);
    dev->flushBatch();
    for (const Placed& p : placed) std::erase(made, p.t), p.t->Release();
  }
}

// While the last page may still be cut, GL is waited for (to fill what it was given) before the
// first draw with the page and then once a frame at its first clear or draw, so that the frames
// that sampled the page's storage stay in one of the software GL's slots, which the frame after
// the cut takes again (letting go of the old storage). A frame with no clear or draw, a cut
// page and a page that is no longer the last are not waited for.
TEST_F(D3D8TexturePacking, GLIsAwaitedWhileTheLastPageMayBeCut) {
  constexpr int WHOLE = 2048;
  enum Step { CLEAR, PLAIN, FIRST, LAST };  // a clear; a draw untextured, of the first page, of the last
  struct Frame {
    const char* label;
    bool settleBefore;         // presents enough for the last page to be cut, before the frame
    bool addBefore;            // a whole texture placed before the frame
    std::vector<Step> steps;   // then Present
    std::vector<int> rows;     // the pages' rows after the frame
    uint64_t waits;
  };
  const Frame frames[] = {
      {"a frame without the page", false, false, {CLEAR, PLAIN}, {WHOLE}, 0},
      {"the page's first draw, after other draws went to GL", false, false, {CLEAR, PLAIN, CLEAR, FIRST}, {WHOLE}, 1},
      {"the next frame, once for two clears and draws", false, false, {CLEAR, FIRST, CLEAR, FIRST, PLAIN}, {WHOLE}, 1},
      {"a frame with no clear or draw", false, false, {}, {WHOLE}, 0},
      {"a frame without the page, once it was drawn", false, false, {CLEAR, PLAIN}, {WHOLE}, 1},
      {"the cut page", true, false, {CLEAR, FIRST}, {288}, 0},
      {"a texture that begins a page, the first page drawn", false, true, {CLEAR, FIRST}, {288, WHOLE}, 0},
      {"the new page's first draw", false, false, {CLEAR, LAST, FIRST}, {288, WHOLE}, 1},
  };
  // A row of seven whole textures: the page is cut to 288 rows, and an eighth begins a page.
  std::vector<IDirect3DTexture8*> pages;
  for (int i = 0; i < 7; ++i) texture(i + 1, WRITTEN[0])->PreLoad();
  pages.push_back(made.back());
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.label);
    if (f.settleBefore)
      for (uint64_t i = 0; i < IDirect3DDevice8::ATLAS_SETTLED_PRESENTS; ++i)
        dev->Present(nullptr, nullptr, nullptr, nullptr);
    if (f.addBefore) {
      texture(8, WRITTEN[0])->PreLoad();
      pages.push_back(made.back());
    }
    const uint64_t before = dev->debugFillsAwaited;
    for (Step s : f.steps) {
      if (s == CLEAR) {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
        continue;
      }
      dev->SetTexture(0, s == PLAIN ? nullptr : s == FIRST ? pages.front() : pages.back());
      quad(0, 0, 40, 30, 0, 0, 1, 1);
    }
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(dev->debugFillsAwaited - before, f.waits);
    EXPECT_EQ(dev->debugAtlasPageRows(), f.rows);
    for (IDirect3DTexture8* t : pages) EXPECT_TRUE(t->debugPacked());
  }
}
