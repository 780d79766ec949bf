#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/ArchiveFixture.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/app/GameState.h"
#include "game/effects/SpaceshipModel.h"

namespace {

// The ship pictures as registered textures of blank frames: the look is decided by which
// frame each drawable shows and where, with no device to draw on.
class ShipLook : public archivetest::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    engine.pResourceManager = resources = new ResourceManager();
    state = std::make_unique<GameState>();
    state->settings.detail = 1;
    addTexture("spaceshipClassic", 9, 64);
    addTexture("spaceshipHensolo", 5, 64);
    addTexture("exhaustSpaceship", 4, 32);
    addTexture("particleExhaust", 1, 8);
  }
  void TearDown() override {
    state.reset();
    textures.clear();
    engine.pResourceManager = nullptr;
    delete resources;
    ArchiveTest::TearDown();
  }
  void addTexture(const std::string& name, int frames, float height) {
    auto t = std::make_unique<Texture>();
    for (int i = 0; i < frames; ++i) {
      auto* s = new Skin();
      s->width = 16;
      s->height = height;
      BasicLink::append(s, t.get());
      t->skins.push_back(s);
      resources->addResource(resourceFrameName(name, i), s);
    }
    resources->addResource(name, t.get());
    textures.push_back(std::move(t));
  }
  Skin* frame(const std::string& name, int i) { return static_cast<Skin*>(resources->find(resourceFrameName(name, i), true)); }

  ResourceManager* resources = nullptr;
  std::unique_ptr<GameState> state;
  std::vector<std::unique_ptr<Texture>> textures;
};

}  // namespace

TEST_F(ShipLook, HullFrameByTilt) {
  struct Case {
    float tilt;
    int frame;
  } cases[] = {{-1.0f, 0}, {-3.0f, 0}, {0.0f, 4}, {0.99f, 7}, {1.0f, 8}, {3.0f, 8}, {-0.5f, 2}};
  SpaceshipModel ship;
  EXPECT_EQ(ship.pSkin, frame("spaceshipClassic", 4));  // level after construction
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tilt);
    ship.setTilt(c.tilt);
    EXPECT_EQ(ship.pSkin, frame("spaceshipClassic", c.frame));
  }
  // The AI hull takes effect at the next tilt; an unknown style keeps the previous hull.
  ship.updateSkin(2);
  EXPECT_EQ(ship.pSkin, frame("spaceshipClassic", 2));
  ship.setTilt(0.0f);
  EXPECT_EQ(ship.pSkin, frame("spaceshipHensolo", 2));
  ship.updateSkin(3);
  EXPECT_EQ(ship.style, 3);
  ship.setTilt(1.0f);
  EXPECT_EQ(ship.pSkin, frame("spaceshipHensolo", 4));
  const float before = ship.exhaust.flameLength;
  ship.updateExhaust(3.0f);
  EXPECT_EQ(ship.exhaust.flameLength, before);
}

// Base lengths 32 and 64 with the thrust passed through; a thrust of 1 or less does not scale.
TEST_F(ShipLook, ExhaustLengths) {
  struct Case {
    int style;
    float thrust;
    float flameLength, widthScale, particleDistance, amplitude;
  } cases[] = {
      {1, 0.5f, 32.0f, 0.5f, 50.0f, 0.0625f},
      {1, 2.0f, 64.0f, 2.0f, 200.0f, 0.25f},
      {2, 0.5f, 64.0f, 0.5f, 50.0f, 0.0625f},
      {2, 1.5f, 96.0f, 1.5f, 150.0f, 0.1875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.thrust);
    SpaceshipModel ship;
    ship.updateSkin(c.style);
    ship.updateExhaust(c.thrust);
    EXPECT_FLOAT_EQ(ship.exhaust.flameLength, c.flameLength);
    EXPECT_FLOAT_EQ(ship.exhaust.widthScale, c.widthScale);
    EXPECT_FLOAT_EQ(ship.exhaust.particleDistance, c.particleDistance);
    EXPECT_FLOAT_EQ(ship.exhaust.flickerAmplitude(), c.amplitude);
    EXPECT_FLOAT_EQ(ship.exhaust.lengthScale, c.flameLength / 32.0f);  // the flame frame is 32 high
  }
}

TEST_F(ShipLook, ExhaustColourAndParticleFlight) {
  ExhaustSpaceship exhaust;
  exhaust.colorizeExhaust(2, 0x00FF8000);
  EXPECT_EQ(exhaust.pSkin, frame("exhaustSpaceship", 2));
  for (int i = 0; i < exhaust.particleCount; ++i) EXPECT_EQ(exhaust.particles[i].color, 0x3FFF9F3Fu);
  // A restart carries the phase over and puts the particle at the nozzle, facing back.
  ExhaustParticle& p = exhaust.particles[0];
  p.phase = 1.2f;
  exhaust.respawnParticle(&p);
  EXPECT_NEAR(p.phase, 0.2f, 1e-6f);
  EXPECT_FALSE(p.bDontRender);
  const Vector3 flight = p.end - p.start;
  EXPECT_NEAR(flight.length(), exhaust.particleDistance, 1e-3f);
  EXPECT_LT(flight.x, 0.0f);  // opposite to the exhaust's x axis
  EXPECT_LE(std::fabs(std::atan2(flight.y, -flight.x)), 3.14159265f / 16.0f + 1e-5f);
  EXPECT_GE(p.alphaMax, 32);
  EXPECT_GE(p.scale.x, 0.25f - 1e-6f);
  EXPECT_LE(p.scale.x, 0.5f + 1e-6f);
}

// A fresh jet is hidden until each particle's first flight ends; at Low detail it stays so.
TEST_F(ShipLook, ParticlesByDetail) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    state->settings.detail = detail;
    ExhaustSpaceship exhaust;
    for (int i = 0; i < exhaust.particleCount; ++i) EXPECT_TRUE(exhaust.particles[i].bDontRender);
    for (int step = 0; step < 80; ++step) exhaust.tick(step * 0.01, 0.01);
    int shown = 0;
    for (int i = 0; i < exhaust.particleCount; ++i) shown += !exhaust.particles[i].bDontRender;
    EXPECT_EQ(shown, detail ? exhaust.particleCount : 0);
    // The flame flickers either way, a little shorter when wider.
    EXPECT_NE(exhaust.scale.x, exhaust.widthScale);
  }
}

// The streaks: only on the classic ship at High detail, as long as the bank.
TEST_F(ShipLook, WingStreaks) {
  struct Case {
    int style, detail;
    float tilt;
    bool bMoved;
  } cases[] = {{1, 1, 0.5f, true}, {1, 1, 0.0f, true}, {1, 0, 0.5f, false}, {2, 1, 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.detail << " " << c.tilt);
    state->settings.detail = c.detail;
    Renderable body;
    body.position = Vector3(100, 50, 0);
    body.updateXform();
    SpaceshipModel ship;
    ship.owner = &body;
    ship.updateSkin(c.style);
    ship.setTilt(c.tilt);
    ship.tick(0.0, 0.01);
    EXPECT_NEAR(ship.exhaust.position.x, 86.0f, 1e-3f);  // 14 behind the owner
    EXPECT_NEAR(ship.exhaust.position.y, 50.0f, 1e-3f);
    EXPECT_EQ(ship.streaks[0].position.x != 0.0f, c.bMoved);
    if (!c.bMoved) continue;
    EXPECT_FLOAT_EQ(ship.streaks[0].scale.x, std::fabs(c.tilt));
    const float k = (c.tilt + 1.0f) * 0.5f;
    EXPECT_NEAR(ship.streaks[0].position.x, 79.0f, 1e-3f);
    EXPECT_NEAR(ship.streaks[0].position.y, 50.0f - 18.0f - 10.0f * k, 1e-3f);
    EXPECT_NEAR(ship.streaks[1].position.x, 100.0f + 4.0f * k - 23.0f, 1e-3f);
  }
}

TEST_F(ShipLook, StreaksTakeTheExhaustFrame) {
  SpaceshipModel ship;
  ship.colorizeExhaust(3, 0xFF0080FF);
  EXPECT_EQ(ship.exhaust.pSkin, frame("exhaustSpaceship", 3));
  EXPECT_EQ(ship.streaks[0].pSkin, frame("exhaustSpaceship", 3));
  EXPECT_EQ(ship.streaks[1].pSkin, frame("exhaustSpaceship", 3));
  EXPECT_EQ(ship.streaks[0].color, 0x80FFFFFFu);
}

TEST_F(ShipLook, ColourSchemeOutOfRangeIsFatal) {
  ExhaustSpaceship exhaust;
  EXPECT_DEATH(exhaust.colorizeExhaust(4, 0xFFFFFFFF), "colorIndex<4");
}
