// The superchick where a picture is drawn: its two limb strips have a pair of vertices for each
// of their segments (16, or 8 at low detail), bend with the bob on every tick, and it draws.
#include <gtest/gtest.h>

#include "game/effects/EffectsFixture.h"
#include "game/app/GameState.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/quads/EffectQuad.h"

namespace {
class SuperchickDrawnTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    for (const char* name : {"superchickBody:0", "superchickLimbs:0", "superchickLimbs:1", "superchickLimbs:2"})
      engine->pResourceManager->addResource(name, white->skins[0]);
    for (const char* name : {"superchickHead", "ironchefApron"}) engine->pResourceManager->addResource(name, white);
  }
};
}  // namespace

TEST_F(SuperchickDrawnTest, LimbStripsHaveAVertexPairForEverySegment) {
  for (const int detail : {1, 0}) {
    GameState state;
    state.settings.detail = detail;
    GameState* saved = gameState;
    gameState = &state;
    {
      BossSuperchickA boss;
      const int segments = detail ? 16 : 8;
      for (Renderable& strip : boss.limbStrips) {
        auto* quad = dynamic_cast<EffectQuad*>(strip.pSkin);
        ASSERT_NE(quad, nullptr) << detail;
        EXPECT_EQ(quad->segmentCount, segments) << detail;
        EXPECT_EQ(quad->vertexBuffer.vertices, 2 * segments) << detail;
      }
      EXPECT_EQ(boss.limbStrips[1].scale.x, -1.0f) << "the second strip is the first's mirror";
      boss.render();
    }
    gameState = saved;
  }
}
