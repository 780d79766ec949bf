// The infinichick and the superchick where a picture is drawn: each figure takes its own
// pictures (body, rigid limbs, the strip its bendable limbs copy, head frames) and its own apron
// tint from its look, at its own size; both strips have a vertex pair for each of the detail's
// segments, the second mirrored, and both figures draw.
#include <gtest/gtest.h>

#include <memory>

#include "game/app/GameState.h"
#include "game/bosses/infinichick/BossInfinichickA.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/effects/EffectsFixture.h"
#include "game/quads/EffectQuad.h"

namespace {
class ChickFiguresDrawnTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    const std::string path = writeImage("green.tga", 16, 16, [](int, int) { return 0xFF00FF00u; });
    textures.push_back(std::make_unique<Texture>(path, 0));
    green = textures.back().get();
    for (const char* name : {"superchickBody:0", "superchickLimbs:0", "superchickLimbs:1", "superchickLimbs:2"})
      engine->pResourceManager->addResource(name, white->skins[0]);
    for (const char* name : {"infinichickBody:0", "infinichickLimbs:0", "infinichickLimbs:1", "infinichickLimbs:2"})
      engine->pResourceManager->addResource(name, green->skins[0]);
    engine->pResourceManager->addResource("superchickHead", white);
    engine->pResourceManager->addResource("infinichickHead", green);
    engine->pResourceManager->addResource("ironchefApron", white);
  }
  Texture* green = nullptr;
};
}  // namespace

TEST_F(ChickFiguresDrawnTest, EachFigureHasItsOwnPicturesTintAndSize) {
  for (const int detail : {1, 0}) {
    GameState state;
    state.settings.detail = detail;
    GameState* saved = gameState;
    gameState = &state;
    {
      BossSuperchickA superchick;
      BossInfinichickA twin;
      const struct {
        const char* what;
        ChickBossFigure* figure;
        Texture* pictures;
        uint32_t apron;
        float scale;
      } cases[] = {{"superchick", &superchick, white, 0xFFFF0000, 2.0f}, {"infinichick", &twin, green, 0xFF80FF00, 1.5f}};
      const int segments = detail ? 16 : 8;
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " at detail " << detail);
        EXPECT_EQ(c.figure->body.pSkin, c.pictures->skins[0]);
        for (Renderable& sprite : c.figure->limbSprites) EXPECT_EQ(sprite.pSkin, c.pictures->skins[0]);
        EXPECT_EQ(c.figure->pHeadSkin, c.pictures);
        EXPECT_EQ(c.figure->apron.color, c.apron);
        EXPECT_EQ(c.figure->bodyScale, c.scale);
        for (Renderable& strip : c.figure->limbStrips) {
          auto* quad = dynamic_cast<EffectQuad*>(strip.pSkin);
          ASSERT_NE(quad, nullptr);
          EXPECT_EQ(quad->segmentCount, segments);
          EXPECT_EQ(quad->vertexBuffer.vertices, 2 * segments);
          EXPECT_EQ(quad->getTexture(), c.pictures) << "the strip copies its own picture";
        }
        EXPECT_EQ(c.figure->limbStrips[1].scale.x, -1.0f) << "the second strip is the first's mirror";
        c.figure->render();
      }
    }
    gameState = saved;
  }
}
