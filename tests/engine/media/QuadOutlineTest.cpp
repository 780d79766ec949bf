// A frame's outline holds every point where a sample can read a texel with alpha (filtered:
// the texels within one texel of the point's centre in both directions, wrapped around the
// image), winds as the quad's triangles do, and is only made where it leaves out enough.
#include "engine/media/QuadOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TextureFixture.h"
#include "engine/media/TextureFlags.h"

namespace quadoutline {

inline int wrapped(int i, int n) { return ((i % n) + n) % n; }

// Whether a bilinear sample at (x, y), texels from the frame's top-left corner, weighs a texel
// with alpha: the one or two texels each way whose centres lie less than a texel away.
inline bool sampleReadsInk(const uint32_t* pixels, int width, int height, const Rect& r, double x, double y) {
  const double sx = r.left + x - 0.5, sy = r.top + y - 0.5;
  const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      if ((i == 1 && sx == x0) || (j == 1 && sy == y0)) continue;  // a weight of nothing
      if (pixels[size_t(wrapped(y0 + j, height)) * size_t(width) + size_t(wrapped(x0 + i, width))] >> 24) return true;
    }
  return false;
}

inline bool inside(const std::vector<OutlineCorner>& p, double x, double y) {
  for (size_t i = 0; i < p.size(); ++i) {
    const OutlineCorner a = p[i], b = p[(i + 1) % p.size()];
    if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < -1e-6) return false;
  }
  return true;
}

inline double area(const std::vector<OutlineCorner>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += double(p[i].x) * p[(i + 1) % p.size()].y - double(p[(i + 1) % p.size()].x) * p[i].y;
  return a / 2;
}

// Every sample point on a grid of eighths of a texel across the frame that reads ink lies in
// the outline; the count of those that do not (0 when it holds).
inline int inkOutside(const std::vector<OutlineCorner>& outline, const uint32_t* pixels, int width, int height,
                      const Rect& r) {
  int missed = 0;
  for (int j = 0; j < r.height() * 8; ++j)
    for (int i = 0; i < r.width() * 8; ++i) {
      const double x = (i + 0.5) / 8, y = (j + 0.5) / 8;
      missed += sampleReadsInk(pixels, width, height, r, x, y) && !inside(outline, x, y);
    }
  return missed;
}

}  // namespace quadoutline

namespace {

using namespace quadoutline;

constexpr int SIDE = 64;

struct Case {
  const char* name;
  Rect frame;
  std::function<bool(int, int)> inked;  // image pixel (x, y)
  bool outlined;
  double mostArea;  // of the outline, in texels, when outlined
};

}  // namespace

TEST(QuadOutline, HoldsEverySampleThatReadsInkAndLeavesOutTheRest) {
  const Rect right{32, 0, 64, 64};  // the image's right half
  const double ring = 2 + 2 * (1.0 / 64);  // a texel grown by what a sample reaches
  const Case cases[] = {
      {"one texel", right, [](int x, int y) { return x == 40 && y == 20; }, true, ring * ring + 0.01},
      {"nothing inked", right, [](int, int) { return false; }, false, 0},
      {"inked all over", right, [](int x, int) { return x >= 32; }, false, 0},
      {"a disc", right, [](int x, int y) { return std::hypot(x - 47.5, y - 31.5) < 12; }, true, 0.82 * 26.2 * 26.2},
      // The neighbour's texels across the frame's left edge, read at that edge.
      {"ink across the edge", right, [](int x, int y) { return x == 31 && y > 10 && y < 20; }, true, 60},
      // Wrapped around the image: its last column is read beside the first.
      {"ink across the wrap", Rect{0, 0, 64, 32}, [](int x, int y) { return x == 63 && y > 30 && y < 40; }, true, 60},
      // Too few texels left out to pay for the outline's triangles.
      {"a dot in a small frame", Rect{8, 8, 20, 20}, [](int x, int y) { return x == 13 && y == 13; }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) pixels[size_t(y * SIDE + x)] = c.inked(x, y) ? 0x40FFFFFFu : 0x00FF00FFu;
    const std::vector<OutlineCorner> outline = fitQuadOutline(pixels.data(), SIDE, SIDE, c.frame);
    EXPECT_EQ(!outline.empty(), c.outlined);
    if (outline.empty()) continue;
    EXPECT_EQ(inkOutside(outline, pixels.data(), SIDE, SIDE, c.frame), 0);
    EXPECT_GT(area(outline), 0) << "winds as the quad does";
    EXPECT_LE(area(outline), c.mostArea);
    for (const OutlineCorner& k : outline) {
      EXPECT_GE(k.x, 0);
      EXPECT_LE(k.x, c.frame.width());
      EXPECT_GE(k.y, 0);
      EXPECT_LE(k.y, c.frame.height());
    }
  }
}

namespace {

using QuadOutlineFrames = TextureFixture;

}  // namespace

// The data set's particles, explosions, glows and enemies: each loaded frame's outline holds
// all its ink, and what is left out is what the fitting is for.
TEST_F(QuadOutlineFrames, LoadedFramesHoldTheirInk) {
  struct Atlas {
    const char* file;
    double mostShare;  // of the frames' area the outlines keep
  };
  for (const Atlas a : {Atlas{"gfx/smoke4.tga", 0.75}, Atlas{"gfx/explosion4.tga", 0.9}, Atlas{"gfx/chick.tga", 0.8},
                        Atlas{"gfx/godcorona1.tga", 0.95}}) {
    SCOPED_TRACE(a.file);
    const std::string path = std::string(BVM_DATA_TREE "/").append(a.file);
    Texture texture(path, 0);
    MemoryImageFile image(path, false);
    ASSERT_NE(image.pImageData, nullptr);
    double frames = 0, kept = 0;
    for (size_t k = 0; k < texture.skins.size(); ++k) {
      SCOPED_TRACE("frame " + std::to_string(k));
      const Quad* q = frame(texture, int(k));
      const Rect& r = q->textureRect;
      frames += double(r.width()) * r.height();
      if (q->outline.empty()) {
        kept += double(r.width()) * r.height();
        continue;
      }
      std::vector<OutlineCorner> texels;
      for (const OutlineCorner& c : q->outline) texels.push_back({c.x * float(r.width()), c.y * float(r.height())});
      EXPECT_EQ(inkOutside(texels, image.pImageData, image.width, image.height, r), 0);
      EXPECT_EQ(q->vertexBuffer.vertices, 4 + int(q->outline.size()));
      kept += area(texels);
    }
    EXPECT_LT(kept, a.mostShare * frames);
  }
}

namespace {

// Whether every texel of frame r a sample anywhere in rectangle c (texels from the frame's
// corner) can read, its own and its eight neighbours, lies in the frame with full alpha.
bool coreReadsOnlyOpaque(const std::vector<uint32_t>& pixels, int width, const Rect& r, const Rect& c) {
  for (int y = c.top - 1; y <= c.bottom; ++y)
    for (int x = c.left - 1; x <= c.right; ++x) {
      if (x < 0 || y < 0 || x >= r.width() || y >= r.height()) return false;
      if ((pixels[size_t(r.top + y) * size_t(width) + size_t(r.left + x)] >> 24) != 0xFF) return false;
    }
  return true;
}

// The largest such rectangle's area, by trying every one.
long largestOpaqueArea(const std::vector<uint32_t>& pixels, int width, const Rect& r) {
  long best = 0;
  for (int top = 0; top < r.height(); ++top)
    for (int left = 0; left < r.width(); ++left)
      for (int bottom = top + 1; bottom <= r.height(); ++bottom)
        for (int right = left + 1; right <= r.width(); ++right) {
          const long a = long(right - left) * (bottom - top);
          if (a > best && coreReadsOnlyOpaque(pixels, width, r, Rect{left, top, bottom, right})) best = a;
        }
  return best;
}

}  // namespace

// The opaque core holds only places whose samples read opaque texels, and no larger such
// rectangle exists: tried against every rectangle of small frames.
TEST(QuadOpaqueCore, LargestRectangleWhoseSamplesReadOnlyOpaqueTexels) {
  constexpr int W = 20, H = 14;
  const Rect whole{0, 0, H, W}, inner{4, 3, 11, 16};
  const struct {
    const char* name;
    Rect frame;
    std::function<uint32_t(int, int)> texel;  // image pixel (x, y)
    long area;  // expected; -1 to take the search's
  } cases[] = {
      {"opaque all over: one texel in from the edges", whole, [](int, int) { return 0xFF102030u; }, (W - 2) * (H - 2)},
      {"nothing opaque", whole, [](int, int) { return 0x80102030u; }, 0},
      {"alpha 254 is not opaque", whole, [](int x, int) { return x < 10 ? 0xFE000000u : 0xFF000000u; }, 8L * (H - 2)},
      {"a transparent hole", whole, [](int x, int y) { return x == 7 && y == 6 ? 0u : 0xFF000000u; }, -1},
      {"rounded corners", whole,
       [](int x, int y) {
         const int dx = std::max({0, 3 - x, x - (W - 4)}), dy = std::max({0, 3 - y, y - (H - 4)});
         return dx * dx + dy * dy <= 9 ? 0xFFFFFFFFu : 0u;
       },
       -1},
      // Opaque texels beyond the frame are another frame's: not counted on.
      {"opaque beyond the frame", inner, [](int, int) { return 0xFF000000u; }, (12 - 2) * (8 - 2)},
      {"a frame too thin", Rect{0, 0, 2, W}, [](int, int) { return 0xFF000000u; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels(W * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) pixels[size_t(y * W + x)] = c.texel(x, y);
    const Rect core = fitOpaqueCore(pixels.data(), W, H, c.frame);
    const long area = core.width() > 0 && core.height() > 0 ? long(core.width()) * core.height() : 0;
    const long best = largestOpaqueArea(pixels, W, c.frame);
    EXPECT_EQ(area, best);
    if (c.area >= 0) {
      EXPECT_EQ(area, c.area);
    }
    if (area > 0) {
      EXPECT_TRUE(coreReadsOnlyOpaque(pixels, W, c.frame, core));
    }
  }
}

namespace {

using QuadOpaqueCoreFrames = TextureFixture;

}  // namespace

// The score table's panel, loaded with its flag, knows the core its own coordinates place:
// inside the quad, every texel under it opaque, and most of the panel. Without the flag a
// frame has none.
TEST_F(QuadOpaqueCoreFrames, LoadedPanelPlacesItsCoreInItsOwnCoordinates) {
  const std::string path = BVM_DATA_TREE "/gfx/gui/game/scoreboard.tga";
  Texture texture(path, TEXTURE_OPAQUE_CORE);
  MemoryImageFile image(path, false);
  ASSERT_NE(image.pImageData, nullptr);
  const Quad* q = frame(texture, 0);
  float rect[4];
  ASSERT_TRUE(q->opaqueCore(rect));
  EXPECT_GE(rect[0], -q->width / 2);
  EXPECT_LE(rect[2], q->width / 2);
  EXPECT_LE(rect[1], q->height / 2);
  EXPECT_GE(rect[3], -q->height / 2);
  EXPECT_GT((rect[2] - rect[0]) * (rect[1] - rect[3]), 0.8f * q->width * q->height);
  // Back to texels of the image (y downward from the frame's top) and read there.
  const Rect& r = q->textureRect;
  const Rect texels{int(std::lround(rect[0] + q->width / 2)), int(std::lround(q->height / 2 - rect[1])),
                    int(std::lround(q->height / 2 - rect[3])), int(std::lround(rect[2] + q->width / 2))};
  const std::vector<uint32_t> pixels(image.pImageData, image.pImageData + size_t(image.width) * size_t(image.height));
  EXPECT_TRUE(coreReadsOnlyOpaque(pixels, image.width, r, texels));

  Texture plain(path, 0);
  EXPECT_FALSE(frame(plain, 0)->opaqueCore(rect));
}
