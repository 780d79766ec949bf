// The attachments that circle a ship over the generated data set: each finds its picture in the
// catalogue (the pull its band as a strip of its own, the pan its eight frames) and draws it.
#include <gtest/gtest.h>

#include <memory>

#include "../app/CatalogueFixture.h"
#include "engine/core/Context.h"
#include "engine/media/MemoryImageFile.h"
#include "game/attachments/EnergyPull.h"
#include "game/attachments/FryingPan.h"
#include "game/quads/EffectQuad.h"

namespace {

class OrbitingAttachmentDataSetTest : public CatalogueFixture {
 protected:
  // Lit pixels of the back buffer after drawing the object alone at the centre of a screen.
  int litPixelsOf(OxaBase* object) {
    Context scene;
    scene.addChild(object);
    gfx->clear(0xFF000000);
    gfx->dxDevice->BeginScene();
    scene.renderRoot();
    gfx->dxDevice->EndScene();
    BasicLink::remove(object, &scene);
    bool ok = false;
    std::unique_ptr<MemoryImageFile> img(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    int lit = 0;
    for (int i = 0; ok && i < img->width * img->height; ++i) lit += (img->pImageData[i] & 0xFFFFFF) != 0;
    return lit;
  }
};

}  // namespace

TEST_F(OrbitingAttachmentDataSetTest, EachFindsItsPictureAndDrawsIt) {
  loadAll(0);
  EnergyPull pull;
  ASSERT_NE(pull.strip, nullptr) << "\"energyPull2:0\" found";
  EXPECT_EQ(pull.pSkin, pull.strip);
  EXPECT_TRUE(pull.bOwnsSkin);
  EXPECT_EQ(pull.strip->segmentCount, EnergyPull::SEGMENTS);
  EXPECT_NE(pull.pSkin, find<Skin>("energyPull2:0")) << "a copy of its own, bent for its orbit";
  EXPECT_EQ(pull.strip->width, find<Skin>("energyPull2:0")->width);

  FryingPan pan;
  Texture* frames = find<Texture>("fryingPan");
  ASSERT_NE(frames, nullptr);
  EXPECT_EQ(pan.animSprite, frames);
  EXPECT_EQ(frames->skins.size(), 8u);
  EXPECT_EQ(pan.pSkin, frames->skins[0]);

  // Both show: a band of some hundred pixels and a pan of over a thousand.
  EXPECT_GT(litPixelsOf(&pull), 300);
  EXPECT_GT(litPixelsOf(&pan), 1000);
}
