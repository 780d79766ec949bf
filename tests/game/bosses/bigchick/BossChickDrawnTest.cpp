// The big chick where a picture is drawn: its own pictures (the body's two layers, the rigid
// limbs, the strip its bendable limbs copy, the head's frames) and no apron, both strips with a
// vertex pair for each of the detail's segments, the second mirrored; and its death on a server
// and two clients that draw: rings on the warning layer, fire, feathers and flares on the top
// effects layer, by the detail, on the clients alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "game/app/GameState.h"
#include "game/bosses/bigchick/BossChickB.h"
#include "game/core/HitSphere.h"
#include "game/effects/EffectsFixture.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/TimedEmitter.h"
#include "game/enemies/ChickenField.h"
#include "game/movers/MoverSequence.h"
#include "game/quads/EffectQuad.h"
#include "platform/window/MainWindow.h"

namespace {

template <class T>
std::vector<T*> all(OxaBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer); !it.bEnd; it.advance())
    if (auto* o = dynamic_cast<T*>(it.current)) found.push_back(o);
  return found;
}

class BigChickDrawnTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    // A picture of its own for each name, so that each part shows whose it is.
    const char* names[] = {"bosschickBody:0", "bosschickBody:1", "bosschickLimbs:0", "bosschickLimbs:1", "bosschickLimbs:2"};
    for (size_t i = 0; i < std::size(names); ++i) {
      const std::string path = writeImage("bigchick" + std::to_string(i) + ".tga", 16, 16, [](int, int) { return 0xFFFFFF00u; });
      textures.push_back(std::make_unique<Texture>(path, 0));
      engine->pResourceManager->addResource(names[i], textures.back()->skins[0]);
    }
    engine->pResourceManager->addResource("bosschickHead", white);
  }
  Skin* picture(const char* name) { return static_cast<Skin*>(engine->pResourceManager->find(name, true)); }
};

}  // namespace

TEST_F(BigChickDrawnTest, TakesItsOwnPicturesAndHasNoApron) {
  for (const int detail : {1, 0}) {
    SCOPED_TRACE(detail);
    GameState state;
    state.settings.detail = detail;
    GameState* saved = gameState;
    gameState = &state;
    {
      BossChickB chick;
      EXPECT_EQ(chick.body.pSkin, picture("bosschickBody:0"));
      EXPECT_EQ(chick.bodyTint.pSkin, picture("bosschickBody:1"));
      EXPECT_EQ(chick.limbSprites[0].pSkin, picture("bosschickLimbs:0"));
      EXPECT_EQ(chick.limbSprites[1].pSkin, picture("bosschickLimbs:1"));
      EXPECT_EQ(chick.pHeadSkin, white);
      EXPECT_EQ(chick.head.pSkin, nullptr) << "no frame before the first client tick";
      EXPECT_EQ(chick.pApronSkin, nullptr);
      EXPECT_EQ(chick.apron.pSkin, nullptr);
      EXPECT_EQ(chick.bodyTint.color, 0xFFFFFFFFu) << "white until an index tints it";
      const int segments = detail ? 16 : 8;
      for (Renderable& strip : chick.limbStrips) {
        auto* quad = dynamic_cast<EffectQuad*>(strip.pSkin);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->segmentCount, segments);
        EXPECT_EQ(quad->vertexBuffer.vertices, 2 * segments);
        EXPECT_EQ(quad->getTexture(), static_cast<Quad*>(picture("bosschickLimbs:2"))->getTexture());
      }
      EXPECT_EQ(chick.limbStrips[1].scale.x, -1.0f) << "the second strip is the first's mirror";
      chick.render();
    }
    gameState = saved;
  }
}

namespace {

// A server and two clients with a picture: the rings and flares take frames of empty textures.
struct DrawnField : enemytest::ChickenField {
  DrawnField() {
    h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
    for (const char* name : {"ringC:0", "flareBig:0", "bosschickLimbs:2"}) {
      auto* texture = new Texture(64, 32);
      stand.emplace_back(texture);
      session->media->replace(name, texture->skins[0]);
    }
  }
  ~DrawnField() {
    delete h.env.engine->pOxaGraphics;
    h.env.engine->pOxaGraphics = nullptr;
    platform::destroyMainWindow();
  }
  BossChickB* makeChick() {
    BossChickB* boss = nullptr;
    asServer([&] {
      boss = new BossChickB();
      h.server->registerObject(boss);
      BossChickB::construct(boss, 3);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      MoverSequence::placeAt(boss->getMoverSequence(), Vector3(50.0f, 80.0f, 0.0f), 0.0f, nullptr);
      OxaBase::netAddChild(gc->enemyLayer, boss);
    });
    frames(1);
    return boss;
  }
};

}  // namespace

// The death: three rings (yellow-magenta to violet, 500 to 1000 across, at half, three quarters
// and full speed) on the warning layer under everything; two flares that live a quarter second,
// and at high detail the six fire emitters in their container and twenty feathers, on the top
// effects layer. At low detail no fire and no feathers; the server shows none of it.
TEST(BigChickDrawnPeers, DeathEffectsGoToTheirLayers) {
  const struct {
    int32_t detail;
    size_t emitters, feathers;
  } cases[] = {{1, 6, 20}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    DrawnField f;
    gameState->settings.detail = c.detail;
    BossChickB* boss = f.makeChick();
    f.run(0.5);
    const std::vector<GameController*> gcs = f.controllers();
    std::vector<size_t> feathersBefore;
    for (GameController* gc : gcs) feathersBefore.push_back(all<FeatherParticle>(gc->topEffectLayer).size());
    f.asServer([&] { Enemy::die(boss, nullptr); });
    f.frames(1);
    for (size_t k = 0; k < gcs.size(); ++k) {
      SCOPED_TRACE(k);
      GameController* gc = gcs[k];
      const std::vector<ExplosionRing*> rings = all<ExplosionRing>(gc->effectLayer);
      const std::vector<FlareSprite*> flares = all<FlareSprite>(gc->topEffectLayer);
      size_t emitters = 0;
      for (ParticleBurst* burst : all<ParticleBurst>(gc->topEffectLayer)) emitters += all<TimedEmitter>(burst).size();
      const size_t feathers = all<FeatherParticle>(gc->topEffectLayer).size() - feathersBefore[k];
      EXPECT_TRUE(all<ExplosionRing>(gc->topEffectLayer).empty()) << "no ring over the ships";
      if (k == 0) {
        EXPECT_TRUE(rings.empty());
        EXPECT_TRUE(flares.empty());
        EXPECT_EQ(emitters + feathers, 0u);
        continue;
      }
      const struct {
        uint32_t colour;
        float radius;
        double rate;
      } wanted[] = {{0xFFFF00FF, 500.0f, 0.5}, {0xFFCC00FF, 750.0f, 0.75}, {0xFF8000FF, 1000.0f, 1.0}};
      ASSERT_EQ(rings.size(), std::size(wanted));
      for (size_t i = 0; i < rings.size(); ++i) {
        // The alpha fades from its first tick on.
        EXPECT_EQ(rings[i]->color & 0x00FFFFFFu, wanted[i].colour & 0x00FFFFFFu) << i;
        EXPECT_EQ(rings[i]->radius, wanted[i].radius) << i;
        EXPECT_EQ(rings[i]->rate, wanted[i].rate) << i;
        EXPECT_EQ(rings[i]->holeFraction, 0.5) << i;
      }
      ASSERT_EQ(flares.size(), 2u);
      EXPECT_EQ(flares[0]->color, 0xFF800000u);
      EXPECT_EQ(flares[1]->color, 0xFFFF4000u);
      for (FlareSprite* flare : flares) EXPECT_EQ(flare->rate, 4.0) << "a quarter second";
      EXPECT_EQ(emitters, c.emitters);
      EXPECT_EQ(feathers, c.feathers);
    }
    f.run(0.3);
    for (size_t k = 1; k < gcs.size(); ++k) EXPECT_TRUE(all<FlareSprite>(gcs[k]->topEffectLayer).empty()) << "flares gone";
  }
}
