// The second story screen over the generated data set, drawn and read back: the Earth stands
// with its centre just below the bottom edge, so only its upper half rises into view.
#include <gtest/gtest.h>

#include <memory>

#include "../app/CatalogueFixture.h"
#include "engine/core/GameRandom.h"
#include "engine/media/MemoryImageFile.h"
#include "game/cutscenes/CutsceneIntro2.h"

namespace {

class CutsceneIntro2DataSetTest : public CatalogueFixture {
 protected:
  // The Earth's blue and green, brighter than the night sky and unlike the white stars, the
  // white caption and the Sun's yellow and orange.
  static bool earthColoured(uint32_t p) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    return r + g + b > 150 && (b > r + 60 || g > r + 60);
  }
  // Earth-coloured pixels of the row that many pixels above the bottom edge.
  static int earthAcross(const MemoryImageFile& img, int aboveBottom) {
    const int y = img.height - 1 - aboveBottom;
    int n = 0;
    for (int x = 0; x < img.width; ++x) n += earthColoured(img.pImageData[y * img.width + x]) ? 1 : 0;
    return n;
  }
};

}  // namespace

// At 22 s the camera passes over the Sun and the Earth. The Earth's picture is 256 across,
// drawn a third larger for its place nearer the camera: its widest row lies a few pixels below
// the bottom edge, and its top some 170 pixels above it.
TEST_F(CutsceneIntro2DataSetTest, EarthRisesHalfIntoViewFromTheBottomEdge) {
  loadAll(0);
  seedGameRandom(1);
  CutsceneIntro2 scene;
  constexpr double STEP = 1.0 / 32;
  engine->timer.previousFrameStart = 0;
  engine->timer.frameStart = STEP;
  while (scene.time + 1e-9 < 22.0) scene.tickRoot(0, 0);
  gfx->clear(0xFF000000);
  gfx->dxDevice->BeginScene();
  scene.renderRoot();
  gfx->dxDevice->EndScene();
  bool ok = false;
  std::unique_ptr<MemoryImageFile> img(gfx->grabBackBuffer(&ok));
  ASSERT_TRUE(ok);
  EXPECT_GT(earthAcross(*img, 2), 250) << "nearly its whole width at the bottom edge";
  EXPECT_GT(earthAcross(*img, 100), 200) << "its upper half above";
  EXPECT_EQ(earthAcross(*img, 200), 0) << "nothing of it in the middle of the screen";
  scene.onExit(true);
}
