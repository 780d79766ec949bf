// The drawables of the story screens: which view a turning ship shows and where its flame
// goes, how a portal opens and closes, the galaxy's twinkles, the flapping chicken, the
// flashing burger and a sun's glow under its disc.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "engine/core/Context.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Texture.h"
#include "game/motion/Galaxy.h"
#include "game/motion/GalaxyGlint.h"
#include "game/motion/Portal.h"
#include "game/motion/SpaceBurger.h"
#include "game/motion/Spaceship360.h"
#include "game/motion/SpaceshipHensolo360.h"
#include "game/motion/Sun.h"
#include "game/motion/ViruvorPuppet.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The single-picture names share one white skin, while the animated ones get a strip cut into
// frames. The names must be registered before a test makes a drawable that shows them.
class CutsceneDrawables : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    for (const char* name : {"galaxy:0", "glint:0", "sun:0", "portal:0", "godcorona2:0"})
      engine->pResourceManager->addResource(name, white->skins[0]);
    addFrames("spaceship360", 9);
    addFrames("spaceshipHensolo360", 16);
    addFrames("spaceBurger", 3);
    addFrames("viruvorPuppet", 5);
    addFrames("exhaustSpaceship", 4);
  }
  // The textures are released before the base fixture takes down what it set up.
  void TearDown() override {
    frameTextures.clear();
    EffectsFixture::TearDown();
  }
  // Writes a white strip of n frames and, beside it, a side file that cuts it into skins; for n =
  // 3 the last skin starts at left = 32. The side file has to exist before the Texture is made
  // from that path.
  void addFrames(const std::string& name, int n) {
    const std::string path = writeImage(name + ".tga", 16 * n, 16, [](int, int) { return 0xFFFFFFFFu; });
    std::string side;
    for (int i = 0; i < n; ++i) side += formatString("[Skin %d]\nleft=%d\ntop=0\nwidth=16\nheight=16\n", i, 16 * i);
    writeText(path + ".ini", side);
    frameTextures.push_back(std::make_unique<Texture>(path, 0));
    engine->pResourceManager->addResource(name, frameTextures.back().get());
  }
  Texture* frames(const char* name) { return engine->pResourceManager->get<Texture>(name); }
  // The frames look alike, so the view is told by the identity of the hull's skin; -1 means that
  // the skin is none of this texture's.
  int frameShown(CutsceneShip& ship, const char* texture) {
    const std::vector<Skin*>& skins = frames(texture)->skins;
    for (size_t i = 0; i < skins.size(); ++i)
      if (ship.hull.pSkin == skins[i]) return int(i);
    return -1;
  }
  // Owns the strips; the resource manager is handed plain pointers to them.
  std::vector<std::unique_ptr<Texture>> frameTextures;
};

}  // namespace

// The expected frames fit sectors of PI/8 counted from heading -PI/2. PI/16 lies 4.5 sectors on
// and shows frame 4; PI + PI/16 lies 12.5 on, which the nine views count back as 16 - 12 = 4,
// mirrored. The extra PI/16 keeps a heading in mid-sector, where rounding cannot tip it; -PI/2
// sits on an edge, so its frame is left unchecked.
TEST_F(CutsceneDrawables, TurningShipsShowTheViewOfTheirHeading) {
  struct Case {
    bool bHensolo;
    float heading;
    int frame;  // -1: not checked
    bool bMirrored;
    float storedHeading;
  };
  // Nine views over half a turn (mirrored for the other half); sixteen over the full turn.
  const Case cases[] = {
      {false, PI / 16, 4, false, PI / 16},
      {false, PI + PI / 16, 4, true, PI + PI / 16},
      {false, PI / 2 + PI / 16, 8, true, PI / 2 + PI / 16},
      {false, 3 * PI / 2 + PI / 16, 0, true, 3 * PI / 2 + PI / 16},
      {false, -PI / 2, -1, true, 3 * PI / 2},
      {true, PI / 16, 4, false, PI / 16},
      {true, 3 * PI / 2 + PI / 16, 0, false, 3 * PI / 2 + PI / 16},
      {true, 2 * PI + PI / 16, 4, false, PI / 16},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CutsceneShip> ship;
    if (c.bHensolo) ship = std::make_unique<SpaceshipHensolo360>();
    else ship = std::make_unique<Spaceship360>();
    ship->heading = c.heading;
    // No time passes: the tick itself wraps the heading into one turn and picks the view.
    ship->tick(0, 0);
    if (c.frame >= 0) {
      EXPECT_EQ(frameShown(*ship, c.bHensolo ? "spaceshipHensolo360" : "spaceship360"), c.frame) << c.heading;
    }
    EXPECT_EQ(ship->hull.scale.x, c.bMirrored ? -1.0f : 1.0f) << c.heading;
    EXPECT_NEAR(ship->heading, c.storedHeading, 1e-5) << c.heading;
  }
}

TEST_F(CutsceneDrawables, ExhaustTrailsTheShipAtItsScale) {
  struct Case {
    bool bHensolo;
    float heading;
    Vector3 offset;  // of the exhaust from the ship
    float length;  // asked of the flame, at the scale's thrust of 2
  };
  // Scale 2: 32 units behind along x, 24 along y (flattened to three quarters).
  const Case cases[] = {
      {false, 0, {-32, 0, 0}, 32},
      {false, PI / 2, {0, -24, 0}, 32},
      {false, PI, {32, 0, 0}, 32},  // a mirrored view: the flame is not mirrored
      {true, 0, {-32, 0, 0}, 96},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CutsceneShip> ship;
    if (c.bHensolo) ship = std::make_unique<SpaceshipHensolo360>();
    else ship = std::make_unique<Spaceship360>();
    ship->scale = Vector3(2, 2, 1);
    ship->position = Vector3(100, 50, 0);
    ship->heading = c.heading;
    ship->tick(0, 0);
    // Taken relative to the ship, so an exhaust that ignored the ship's position of (100, 50)
    // would fail.
    const Vector3 d = ship->exhaust.position - ship->position;
    EXPECT_NEAR(d.x, c.offset.x, 1e-3) << c.heading << (c.bHensolo ? " hensolo" : "");
    EXPECT_NEAR(d.y, c.offset.y, 1e-3) << c.heading << (c.bHensolo ? " hensolo" : "");
    // A thrust above 1 lengthens the flame by itself.
    EXPECT_FLOAT_EQ(ship->exhaust.flameLength, c.length * 2);
    EXPECT_FLOAT_EQ(ship->exhaust.thrust, 2.0f);
    // The flame turns by the plain heading, also at PI, where the hull shows a mirrored view.
    EXPECT_FLOAT_EQ(ship->exhaust.rotation.z, c.heading);
  }
}

TEST_F(CutsceneDrawables, PortalOpensWithItsStreaksAndClosesWithout) {
  Portal portal(10, 20, 0, 2.0f, 0xFF8000FF, false);
  struct Moment {
    double T;  // time in state before the tick
    int particlesAfter;
    float scale;
  };
  // Opening: wanted trunc((2T + 1)^2) up to 25, one more per tick at most.
  auto tickAt = [&](double T) {
    // The age is set by hand, so a tick can be repeated at the same moment of the opening.
    portal.timeInState = T;
    portal.tick(0, 0);
  };
  tickAt(0);
  EXPECT_EQ(BasicLink::count(&portal), 1);
  tickAt(0);
  EXPECT_EQ(BasicLink::count(&portal), 1);  // wants only one
  // At 0.5 the portal wants (2 x 0.5 + 1)^2 = 4 streaks. Three of these ticks add the missing ones
  // and the fourth adds none.
  tickAt(0.5);
  tickAt(0.5);
  tickAt(0.5);
  tickAt(0.5);
  EXPECT_EQ(BasicLink::count(&portal), 4);
  tickAt(1.0);
  EXPECT_FLOAT_EQ(portal.scale.x, 1.0f);
  // Five streaks exist by now, so twenty ticks reach 25 and the other ten show that the number
  // stays there.
  for (int i = 0; i < 30; ++i) tickAt(2.0);
  EXPECT_EQ(BasicLink::count(&portal), 25);
  EXPECT_FLOAT_EQ(portal.scale.x, 2.0f);
  const auto* streak = static_cast<Renderable*>(portal.getFirstChild());
  // Black at half alpha, whatever colour the portal was given.
  EXPECT_EQ(streak->color, 0x80000000u);

  portal.setState(Portal::CLOSING, 0);
  // The opening's streaks are cleared away, so the count of 0 at the end shows that closing ticks
  // add none.
  portal.destroyChildren();
  tickAt(1.0);
  EXPECT_FLOAT_EQ(portal.scale.x, 1.0f);
  // Past the end of the closing the scale is held at 0 and does not turn negative.
  tickAt(2.5);
  EXPECT_FLOAT_EQ(portal.scale.x, 0.0f);
  EXPECT_EQ(BasicLink::count(&portal), 0);
}

// The expected yaws fit PI/4 plus the sideways angle from the camera to the portal. At x = -400,
// with 400 of depth, that angle is -PI/4 and the yaw 0; at x = 900 the sum would be about 1.94 and
// is held at PI/2.
TEST_F(CutsceneDrawables, PortalFacesTheCameraAcrossTheView) {
  Context context;  // its camera at (0, 0, -400)
  struct Case {
    float x;
    bool bFlipped;
    float yaw;
  };
  const Case cases[] = {{0, false, PI / 4}, {0, true, -PI / 4}, {-400, false, 0}, {400, false, PI / 2}, {900, false, PI / 2}};
  for (const Case& c : cases) {
    Portal portal(c.x, 0, 0, 1.0f, 0xFFFFFFFF, c.bFlipped);
    // The context is a local of this test, so the engine points at it just for the tick.
    engine->pCurrentContext = &context;
    portal.tick(2.0, 0);
    engine->pCurrentContext = nullptr;
    EXPECT_NEAR(portal.rotation.y, c.yaw, 1e-5) << c.x;
    EXPECT_FLOAT_EQ(portal.rotation.z, -2.0f);
  }
}

TEST_F(CutsceneDrawables, GlintGrowsSpinsAndGoes) {
  GalaxyGlint glint(5, 6, 0);
  EXPECT_EQ(glint.color >> 24 & 0x80, 0x80u);
  EXPECT_GE(glint.rate, 0.5f);
  EXPECT_LT(glint.rate, 1.0f);
  // The random rate is replaced by a fixed one: eight ticks of 0.125 s at 0.5 are half the glint's
  // life, sixteen the whole. These fractions are exact in binary, so the end falls on the last
  // tick.
  glint.rate = 0.5f;
  for (int i = 0; i < 8; ++i) glint.tick(0, 0.125);
  EXPECT_NEAR(glint.scale.x, 1.0f, 1e-5);
  EXPECT_FALSE(glint.bDeleted);
  for (int i = 0; i < 8; ++i) glint.tick(0, 0.125);
  EXPECT_NEAR(glint.rotation.z, 5.0f, 1e-5);
  EXPECT_TRUE(glint.bDeleted);
}

TEST_F(CutsceneDrawables, GalaxyTwinklesOneAtATimeAfterItsFirstTick) {
  Galaxy galaxy;
  ASSERT_EQ(BasicLink::count(&galaxy), 1);  // the picture
  // The first tick adds no glint and just draws the time of the next, 0.1 to 0.5 s ahead: from
  // 0.01 that is 0.11 to 0.51.
  galaxy.tick(0.01, 0.01);
  EXPECT_EQ(BasicLink::count(&galaxy), 1);
  const double first = galaxy.nextGlintTime;
  EXPECT_GE(first, 0.11 - 1e-9);
  EXPECT_LT(first, 0.51);
  int glints = 0;
  double previousNext = first;
  for (double t = 0.01; t < 20; t += 0.01) {
    const int before = BasicLink::count(&galaxy);
    galaxy.tick(t, 0.01);
    const int added = BasicLink::count(&galaxy) - before;
    ASSERT_LE(added, 1);
    // A changed time means that this tick drew a new gap, which is measured from the tick's own
    // time.
    if (galaxy.nextGlintTime != previousNext) {
      const double gap = galaxy.nextGlintTime - t;
      EXPECT_GE(gap, 0.1 - 1e-9);
      EXPECT_LT(gap, 0.5);
      previousNext = galaxy.nextGlintTime;
    }
    if (added) {
      ++glints;
      auto* g = static_cast<GalaxyGlint*>(galaxy.getLastChild());
      EXPECT_LE(std::fabs(g->position.x), 1200.0f);
      EXPECT_LE(std::fabs(g->position.y), 900.0f);
    }
  }
  // Gaps of at most 0.5 s give about 40 glints in 20 s, gaps of at least 0.1 s at most about 200.
  // The slack of 2 covers the ends and ticks that come slightly late.
  EXPECT_GT(glints, 20 / 0.5 - 2);
  EXPECT_LT(glints, 20 / 0.1 + 2);
}

TEST_F(CutsceneDrawables, PuppetFlapsAndHopsOnceASecond) {
  ViruvorPuppet puppet(10, 20, 0);
  EXPECT_EQ(puppet.origin, Vector3(10, 20, 0));
  struct Moment {
    float phase;  // after the tick
    float hop;
    int frame;
  };
  // Five frames forward and back: trunc(2q x 4).
  for (const Moment m : {Moment{0.25f, 1.0f, 2}, {0.5f, 2.0f, 4}, {0.75f, 1.0f, 2}, {0.0f, 0.0f, 0}}) {
    // With q the distance to the nearer end of the cycle, phase 0.75 gives q = 0.25 and so frame
    // trunc(0.5 x 4) = 2, as at 0.25. The hops listed fit 4q.
    puppet.phase = m.phase;
    puppet.tick(0, 0);
    EXPECT_FLOAT_EQ(puppet.position.y, 20 + m.hop) << m.phase;
    EXPECT_EQ(puppet.pSkin, frames("viruvorPuppet")->skins[size_t(m.frame)]) << m.phase;
  }
  // The hop is added to the base, not to the place given at construction: y becomes 0 + 1.
  puppet.base = Vector3(-5, 0, 0);
  puppet.phase = 0.25f;
  puppet.tick(0, 0);
  EXPECT_EQ(puppet.position, Vector3(-5, 1, 0));
}

// The frame is trunc(16t) modulo 3: 0.19 s gives trunc(3.04) = 3 and so frame 0, and 1 s gives 16
// and so frame 1.
TEST_F(CutsceneDrawables, BurgerSignStepsSixteenTimesASecond) {
  SpaceBurger burger;
  for (auto [t, frame] : {std::pair{0.0, 0}, {0.07, 1}, {0.13, 2}, {0.19, 0}, {1.0, 1}}) {
    burger.tick(t, 0);
    EXPECT_EQ(burger.pSkin, frames("spaceBurger")->skins[size_t(frame)]) << t;
  }
}

TEST_F(CutsceneDrawables, SunDiscLiesOverItsGlow) {
  // A green disc of 32 x 16 over a red glow four times its size, at (50, 0).
  Sun sun(50, 0, 0, 1.0f, 0xFF00FF00, skin("sun:0"), 4.0f, 0xFFFF0000);
  gfx->clear(0xFF000000);
  sun.tick(0, 0);
  sun.render();
  auto img = grab();
  // World (50, 0) lands on pixel (450, 300). The disc reaches 16 pixels to each side and the glow
  // 64, so 40 to the right shows glow alone and 80 the cleared background. Green at the centre
  // proves that the disc is drawn after the glow.
  EXPECT_TRUE(near(at(*img, 450, 300), 0xFF00FF00, 8)) << std::hex << at(*img, 450, 300);
  EXPECT_TRUE(near(at(*img, 450 + 40, 300), 0xFFFF0000, 8)) << std::hex << at(*img, 490, 300);
  EXPECT_EQ(at(*img, 450 + 80, 300), 0xFF000000u);
}
