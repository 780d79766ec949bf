// The debug view of shared paths: drawn only while bit 0x100 of the debug level is set.
#include <gtest/gtest.h>

#include "engine/media/TextureFixture.h"
#include "game/movers/NetBezierPath.h"

namespace {
class PathDebugView : public TextureFixture {
 protected:
  // A path of one straight segment along y = 100, drawn with the given debug level; world
  // (0, 100) is pixel (400, 200) through the default camera.
  uint32_t drawnAt(int debugLevel, int x, int y) {
    NetBezierPath path;
    path.local_setParams(1, 0.0f, 0.0f);
    path.netPostReplicate();
    path.local_addPoint(-200, 100, 0, 0);
    path.local_addPoint(200, 100, 0, 0);
    gfx->clear(0xFF000000);
    engine->debugLevel = debugLevel;
    path.render();
    engine->debugLevel = 0;
    auto image = grab();
    return at(*image, x, y);
  }
};
}  // namespace

TEST_F(PathDebugView, StripOnlyWithTheDebugBit) {
  EXPECT_EQ(drawnAt(0, 300, 200) & 0xFFFFFF, 0u);
  EXPECT_EQ(drawnAt(0xFF & ~0x100, 300, 200) & 0xFFFFFF, 0u);
  const uint32_t start = drawnAt(0x100, 250, 200);
  EXPECT_GT(start & 0xFF, 0xC0u) << std::hex << start;  // white near the start
  const uint32_t end = drawnAt(0x100, 580, 200);
  EXPECT_GT(end & 0xFF, 0x60u) << std::hex << end;  // grey towards the end
  EXPECT_LT(end & 0xFF, 0xA0u) << std::hex << end;
  EXPECT_EQ(drawnAt(0x100, 300, 260) & 0xFFFFFF, 0u);  // nothing off the path
}
