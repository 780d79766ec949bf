// The drawables of the story screens: which view a turning ship shows and where its flame
// goes, how a portal opens and closes, the galaxy's twinkles, the flapping chicken, the
// flashing burger and a sun's glow under its disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/cutscenes/CutsceneFrames.h"
#include "engine/core/Context.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Texture.h"
#include "game/movers/BezierPath.h"
#include "game/cutscenes/actors/DroidCutscene.h"
#include "game/cutscenes/scenery/EggCityFragments.h"
#include "game/cutscenes/actors/FoodBubbleSprite.h"
#include "game/cutscenes/scenery/Galaxy.h"
#include "game/cutscenes/scenery/GalaxyGlint.h"
#include "game/quads/GridSkin.h"
#include "game/cutscenes/scenery/Ladder.h"
#include "game/cutscenes/scenery/LightShard.h"
#include "game/cutscenes/scenery/Portal.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/cutscenes/scenery/SupernovaPlanet.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"

namespace {

// Sets the state of one drawable by hand, runs a step of it and compares the fields that step
// leaves, so that a failure points at one formula and not at a scene's script. The fixture
// registers the pictures first, and their sizes and frame counts enter many of the expected
// numbers. Phases and times in state are mostly written straight into the object and followed by a
// tick of zero length, which shows the value for exactly that moment. Only the sun and the
// wobbling grid are drawn and judged by pixels; the other tests read positions, scales, colours,
// skins and child counts.
constexpr float PI = std::numbers::pi_v<float>;

class CutsceneDrawables : public cutscenetest::CutsceneFrames {
 protected:
  // The base must be set up first, as the lines after it use its engine and its white picture. A
  // new drawable that looks up a picture by name needs that name added here.
  void SetUp() override {
    CutsceneFrames::SetUp();
    // These names all share one skin, a quad of 32 x 16. Expected sizes rest on that: the sun's
    // disc reaches 16 units to each side, and the supernova is 32 wide before its ripple.
    for (const char* name : {"galaxy:0", "glint:0", "sun:0", "portal:0", "godcorona2:0", "droidCutscene:0", "bubble:0",
                             "lightshard:0", "supernovaPlanet:0"})
      engine->pResourceManager->addResource(name, white->skins[0]);
    engine->pResourceManager->addResource("ladder", white);
    // The second argument is the number of frames, and the frame sums below depend on it: the
    // burger cycles through 3, the puppet climbs to index 4 of 5, and the droid's flame splits its
    // cycle into 4.
    addTextureOnly("droidEngine", 4);
    addTextureOnly("food", 3);
    addTextureOnly("eggCityFrags", 2);
    addTextureOnly("spaceship360", 9);
    addTextureOnly("spaceshipHensolo360", 16);
    addTextureOnly("spaceBurger", 3);
    addTextureOnly("viruvorPuppet", 5);
    addTextureOnly("exhaustSpaceship", 4);
  }
  Texture* frames(const char* name) { return engine->pResourceManager->get<Texture>(name); }
  // Finds the frame by comparing skin pointers, so it tells frames apart even if they look the
  // same. A result of -1 means that the hull shows no frame of this texture.
  int frameShown(CutsceneShip& ship, const char* texture) {
    const std::vector<Skin*>& skins = frames(texture)->skins;
    for (size_t i = 0; i < skins.size(); ++i)
      if (ship.hull.pSkin == skins[i]) return int(i);
    return -1;
  }
};

}  // namespace

TEST_F(CutsceneDrawables, TurningShipsShowTheViewOfTheirHeading) {
  struct Case {
    bool bHensolo;
    float heading;
    int frame;  // -1: not checked
    bool bMirrored;
    // The heading after the tick, which wraps it into one turn: -PI / 2 becomes 3 PI / 2, and 2 PI
    // + PI / 16 becomes PI / 16.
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
    // A tick of no time is enough: the view, the mirroring and the wrapped heading all follow from
    // the heading alone.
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
    // The exhaust's position is in the same space as the ship's, not relative to it, so the ship's
    // place has to be taken off before comparing.
    const Vector3 d = ship->exhaust.position - ship->position;
    EXPECT_NEAR(d.x, c.offset.x, 1e-3) << c.heading << (c.bHensolo ? " hensolo" : "");
    EXPECT_NEAR(d.y, c.offset.y, 1e-3) << c.heading << (c.bHensolo ? " hensolo" : "");
    // A thrust above 1 lengthens the flame by itself.
    EXPECT_FLOAT_EQ(ship->exhaust.flameLength, c.length * 2);
    // The ship's own thrust is left as constructed; the 2 comes from the scale. It also doubles
    // the lengths above, so the hero's 32 is stored as 64 and the wingman's 96 as 192.
    EXPECT_FLOAT_EQ(ship->exhaust.thrust, 2.0f);
    EXPECT_FLOAT_EQ(ship->exhaust.rotation.z, c.heading);
  }
}

TEST_F(CutsceneDrawables, PortalOpensWithItsStreaksAndClosesWithout) {
  Context scene;
  Portal portal(10, 20, 0, 2.0f, 0xFF8000FF, false);
  BasicLink::append(&portal, &scene);
  struct Moment {
    double T;  // time in state before the tick
    int particlesAfter;
    float scale;
  };
  // Opening: wanted trunc((2T + 1)^2) up to 25, one more per tick at most.
  auto tickAt = [&](double T) {
    portal.timeInState = T;
    portal.tick(0, 0);
  };
  tickAt(0);
  EXPECT_EQ(BasicLink::count(&portal), 1);
  tickAt(0);
  EXPECT_EQ(BasicLink::count(&portal), 1);  // wants only one
  // At 0.5 s the portal wants (2 x 0.5 + 1)^2 = 4 streaks. It has one, so three ticks add one each
  // and the fourth adds none.
  tickAt(0.5);
  tickAt(0.5);
  tickAt(0.5);
  tickAt(0.5);
  EXPECT_EQ(BasicLink::count(&portal), 4);
  // The scale grows over two seconds to the size of 2 given at construction, so one second in it
  // stands at 1. This tick also adds a fifth streak, as nine are wanted by now.
  tickAt(1.0);
  EXPECT_FLOAT_EQ(portal.scale.x, 1.0f);
  // Twenty ticks bring the five streaks to the limit of 25; the other ten show that it holds.
  for (int i = 0; i < 30; ++i) tickAt(2.0);
  EXPECT_EQ(BasicLink::count(&portal), 25);
  EXPECT_FLOAT_EQ(portal.scale.x, 2.0f);
  const auto* streak = static_cast<Renderable*>(portal.getFirstChild());
  EXPECT_EQ(streak->color, 0x80000000u);

  portal.setState(Portal::CLOSING, 0);
  // Emptied by hand so that the count of 0 at the end proves that a closing portal adds no
  // streaks.
  portal.destroyChildren();
  tickAt(1.0);
  EXPECT_FLOAT_EQ(portal.scale.x, 1.0f);
  // Half a second past the end of the closing: the scale must stop at 0 and not run on below it,
  // which would turn the portal inside out.
  tickAt(2.5);
  EXPECT_FLOAT_EQ(portal.scale.x, 0.0f);
  EXPECT_EQ(BasicLink::count(&portal), 0);
}

// The camera is that of the context the portal stands in, whichever context is current.
TEST_F(CutsceneDrawables, PortalFacesTheCameraOfItsContextAcrossTheView) {
  Context context;  // its camera at (0, 0, -400)
  Context elsewhere;
  // Far enough off to matter: seen from this camera, the portal at x = 0 would lie beyond the left
  // edge and get a yaw of 0 instead of PI / 4.
  elsewhere.camera->position.x = elsewhere.camera->target.x = 1000;
  struct Case {
    float x;
    bool bFlipped;
    float yaw;
  };
  // The yaw runs from 0 at the view's left edge (-400) to PI / 2 at its right edge (400) and is
  // held there beyond it, as at 900. Flipping turns the sign.
  const Case cases[] = {{0, false, PI / 4}, {0, true, -PI / 4}, {-400, false, 0}, {400, false, PI / 2}, {900, false, PI / 2}};
  for (const Case& c : cases) {
    Portal portal(c.x, 0, 0, 1.0f, 0xFFFFFFFF, c.bFlipped);
    BasicLink::append(&portal, &context);
    engine->pCurrentContext = &elsewhere;
    portal.tick(2.0, 0);
    // The context is a local of this test, so the engine must not keep pointing at it.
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
  // Replaces the random rate, so that the glint lives exactly 1 / 0.5 = 2 seconds. Steps of 0.125
  // add up without rounding error, which the check for deletion at the very end relies on.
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
  galaxy.tick(0.01, 0.01);
  EXPECT_EQ(BasicLink::count(&galaxy), 1);
  // The first tick only draws a time, between 0.1 and 0.5 s ahead: from 0.01 that is 0.11 to 0.51.
  // No glint appears before it comes.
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
    // A changed time is the sign that the galaxy has drawn again, and the new gap counts from the
    // tick that drew it.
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
  // Gaps of 0.5 s throughout would give about 40 glints in 20 s, gaps of 0.1 s about 200; the 2 is
  // slack for the ends.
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
    puppet.phase = m.phase;
    puppet.tick(0, 0);
    EXPECT_FLOAT_EQ(puppet.position.y, 20 + m.hop) << m.phase;
    EXPECT_EQ(puppet.pSkin, frames("viruvorPuppet")->skins[size_t(m.frame)]) << m.phase;
  }
  // The position is worked out afresh from the base on each tick, not added to, so a new base
  // moves the puppet at once: x to -5, and y to 0 plus the hop of 1.
  puppet.base = Vector3(-5, 0, 0);
  puppet.phase = 0.25f;
  puppet.tick(0, 0);
  EXPECT_EQ(puppet.position, Vector3(-5, 1, 0));
}

TEST_F(CutsceneDrawables, BurgerSignStepsSixteenTimesASecond) {
  SpaceBurger burger;
  // The frame is trunc(16 t) modulo 3, taken from the clock and not from the step: 0.19 s gives 3,
  // back to frame 0, and 1.0 s gives 16, frame 1.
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
  // The view's centre is pixel (400, 300), so the sun stands at 450. The disc reaches 16 pixels
  // sideways and the glow 64: 40 out is glow only, and 80 out is background.
  auto img = grab();
  EXPECT_TRUE(near(at(*img, 450, 300), 0xFF00FF00, 8)) << std::hex << at(*img, 450, 300);
  EXPECT_TRUE(near(at(*img, 450 + 40, 300), 0xFFFF0000, 8)) << std::hex << at(*img, 490, 300);
  EXPECT_EQ(at(*img, 450 + 80, 300), 0xFF000000u);
}

TEST_F(CutsceneDrawables, DroidBobsAboutItsAnchorUnderItsFlame) {
  DroidCutscene droid;
  droid.anchor = Vector3(100, 50, 0);
  droid.bobScale = 2;
  droid.color = 0xFF20C040;
  struct Moment {
    float bobBefore, engineBefore;
    float below;  // units under the anchor
    int flame;
  };
  for (const Moment m : {Moment{0.5f, 0.0f, 12, 1}, {0.0f, 0.25f, 0, 2}, {0.25f, 0.5f, 6, 3}}) {
    droid.bobPhase = m.bobBefore;
    droid.enginePhase = m.engineBefore;
    // No time passes here, so the bob can be checked at the phase just set. The next tick moves
    // the flame on and the bob with it, which is why the engine is then compared with the droid's
    // position and not with a number.
    droid.tick(0, 0.0);
    EXPECT_NEAR(droid.position.y, 50 - m.below, 1e-4) << m.bobBefore;
    droid.tick(0, 0.125);  // two flame cycles a second: a quarter of one
    EXPECT_EQ(droid.engine.pSkin, frames("droidEngine")->skins[size_t(m.flame)]) << m.engineBefore;
    EXPECT_EQ(droid.engine.position, droid.position);
    EXPECT_EQ(droid.engine.color, 0xFF20C040u);
  }
}

TEST_F(CutsceneDrawables, FoodFloatsInABubbleOneAndAHalfTimesItsSize) {
  FoodBubbleSprite food;
  const std::vector<Skin*>& items = frames("food")->skins;
  // The food is picked at random, so the test can only ask that it is one of the texture's frames.
  EXPECT_NE(std::find(items.begin(), items.end(), food.pSkin), items.end());
  // 16 x 16 food in a bubble picture 16 high.
  EXPECT_FLOAT_EQ(food.bubble.scale.x, 1.5f * 16 / 16);
  food.anchor = Vector3(-20, 10, 0);
  food.bobPhase = 0.25f;
  food.tick(0, 0.25);
  EXPECT_NEAR(food.position.y, 10 - 6, 1e-4);
  EXPECT_EQ(food.bubble.position, food.position);
}

TEST_F(CutsceneDrawables, LadderLaysARungPairEveryTwelveUnits) {
  BezierPath path;  // a straight line along x, at an even pace
  // Handles a third of the way long make x run evenly with the curve's parameter, so distances
  // along the path can be read straight off x.
  path.addPoint(Vector3(0, 0, 0), Vector3(100.0f / 3, 0, 0));
  path.addPoint(Vector3(100, 0, 0), Vector3(100.0f / 3, 0, 0));
  struct Case {
    float length;
    std::vector<float> distances;  // of the vertex pairs
  };
  // A pair every 12 units from 0, then one at the end itself. A length that is a multiple of 12
  // therefore has its last pair twice, as with 24, and a length of 0 or less collapses to two
  // pairs at the start.
  const Case cases[] = {{30, {0, 12, 24, 30}}, {0, {0, 0}}, {-5, {0, 0}}, {24, {0, 12, 24, 24}}};
  for (const Case& c : cases) {
    Ladder ladder;
    ladder.layout(&path, c.length);
    ASSERT_EQ(ladder.quad->vertexBuffer.vertices, int(2 * c.distances.size())) << c.length;
    for (size_t k = 0; k < c.distances.size(); ++k) {
      const Vertex& left = ladder.quad->vertexBuffer.pVertices[2 * k];
      const Vertex& right = ladder.quad->vertexBuffer.pVertices[2 * k + 1];
      EXPECT_NEAR(left.x, c.distances[k], 1e-3) << c.length;
      // As wide as the ladder picture is high: 8 units each side of the path.
      EXPECT_NEAR(left.y, 8, 1e-3);
      EXPECT_NEAR(right.y, -8, 1e-3);
      EXPECT_NEAR(left.u, c.distances[k] / 32, 1e-5);
      EXPECT_FLOAT_EQ(left.v, 0);
      EXPECT_FLOAT_EQ(right.v, 1);
    }
  }
}

TEST_F(CutsceneDrawables, FragmentsDriftAndSpin) {
  EggCityFragments piece;
  EXPECT_LE(std::fabs(piece.spin), PI / 8);
  piece.spin = 0.5f;
  // Read before the tick, so that the check holds whatever roll the piece was made with.
  const float roll = piece.rotation.z;
  piece.velocity = Vector3(10, -4, 0);
  piece.tick(0, 0.5);
  EXPECT_EQ(piece.position, Vector3(5, -2, 0));
  EXPECT_FLOAT_EQ(piece.rotation.z, roll + 0.25f);
}

TEST_F(CutsceneDrawables, ShardGrowsSwellsFadesAndGoes) {
  LightShard shard(Vector3(1, 2, 0), 100, 1.0);
  EXPECT_EQ(shard.scale.x, 0.0f);
  struct Moment {
    double dt;  // from the moment before
    uint32_t alpha;
    float sx, sy;
  };
  // At progress p the width is 100 p and the height 100 p sin(PI p): 12.5 by about 4.8 at first,
  // 50 by 50 half way, 87.5 by about 33.5 near the end. The alpha of 127 is half of 255, cut to a
  // whole number.
  for (const Moment m : {Moment{0.125, 127, 12.5f, 100 * 0.125f * std::sin(PI / 8)}, {0.375, 255, 50, 50},
                         {0.375, 127, 87.5f, 100 * 0.875f * std::sin(7 * PI / 8)}}) {
    shard.tick(0, m.dt);
    EXPECT_EQ(shard.color >> 24, m.alpha) << shard.progress;
    EXPECT_NEAR(shard.scale.x, m.sx, 1e-3);
    EXPECT_NEAR(shard.scale.y, m.sy, 1e-3);
    EXPECT_FLOAT_EQ(shard.scale.z, 100);
    EXPECT_FALSE(shard.bDeleted);
  }
  // Unlike the glint, a shard outlives the tick that brings it to exactly 1 and goes on the next
  // one past it.
  shard.tick(0, 0.125);
  EXPECT_FALSE(shard.bDeleted);  // exactly 1
  shard.tick(0, 0.01);
  EXPECT_TRUE(shard.bDeleted);
}

TEST_F(CutsceneDrawables, GridSkinWobblesWithinItsBounds) {
  Quad* source = static_cast<Quad*>(white->skins[0]);
  GridSkin single(source, 1, 1);
  EXPECT_EQ(single.vertexBuffer.vertices, 4);
  const Vertex* v = single.vertexBuffer.pVertices;
  // One strip: top-left, bottom-left, top-right, bottom-right, the source's window on them.
  EXPECT_EQ(v[0].x, -16.0f);
  EXPECT_EQ(v[0].y, 8.0f);
  EXPECT_EQ(v[1].y, -8.0f);
  EXPECT_EQ(v[3].x, 16.0f);
  EXPECT_EQ(v[0].u, source->uLeft);
  EXPECT_EQ(v[3].v, source->vBottom);

  GridSkin grid(source, 4, 3);
  // Three strips, one for each row, with two vertices at each of the 4 + 1 column edges: 30.
  EXPECT_EQ(grid.vertexBuffer.vertices, 3 * 2 * 5);
  grid.deform(1.0, 10, 0, 0);
  // The bounds grow by the amplitude on both sides, 32 + 2 x 10 and 16 + 2 x 10, whatever the
  // moment of the wave, so they hold every displaced point.
  EXPECT_FLOAT_EQ(grid.width, 52);
  EXPECT_FLOAT_EQ(grid.height, 36);
  for (size_t k = 0; k < grid.grid.size(); ++k) {
    EXPECT_NEAR(grid.grid[k].x - grid.restGrid[k].x, 10 * std::cos(1.0f), 1e-4);
    EXPECT_NEAR(grid.grid[k].y - grid.restGrid[k].y, 10 * std::sin(1.0f), 1e-4);
  }
  // Offsets are measured from the rest grid, so the earlier deformation by 10 must leave nothing
  // behind in this one.
  grid.deform(0.0, 3, PI, PI / 2);
  // The far corner (last row and column) takes the whole phase of both waves.
  const Vertex& corner = grid.grid.back();
  EXPECT_NEAR(corner.x - grid.restGrid.back().x, 3 * std::cos(PI + PI / 2), 1e-4);
  EXPECT_NEAR(corner.y - grid.restGrid.back().y, 3 * std::sin(PI + PI / 2), 1e-4);
  EXPECT_FLOAT_EQ(grid.width, 38);

  // Drawn flat it is the picture in the owner's colour.
  grid.deform(0.0, 0, 0, 0);
  Renderable owner;
  owner.pSkin = &grid;
  owner.color = 0xFF4080C0;
  owner.updateXform();
  gfx->clear(0xFF000000);
  owner.render();
  owner.pSkin = nullptr;
  auto img = grab();
  EXPECT_TRUE(near(at(*img, 400 + 10, 300 - 4), 0xFF4080C0, 4)) << std::hex << at(*img, 410, 296);
  EXPECT_EQ(at(*img, 400 + 20, 300), 0xFF000000u);
}

TEST_F(CutsceneDrawables, SupernovaRipplesOverItsGlowAndThrowsShards) {
  SupernovaPlanet planet(30, 40, 0);
  EXPECT_EQ(planet.getFirstChild(), planet.corona);
  EXPECT_EQ(planet.corona->position, Vector3(30, 40, 0));
  EXPECT_EQ(planet.corona->color, 0xFFFF4000u);
  planet.tick(1.0, 0.1);
  EXPECT_FLOAT_EQ(planet.pSkin->width, 32 + 4);  // a ripple of 2 units
  planet.spawnPiece(50);
  auto* shard = dynamic_cast<LightShard*>(planet.getLastChild());
  ASSERT_NE(shard, nullptr);
  EXPECT_EQ(shard->position, Vector3(30, 40, 0));
  EXPECT_EQ(shard->color, 0xFFFF8000u);
  EXPECT_FLOAT_EQ(shard->size, 50);
  // Twelve steps make 1.2 s, safely past the shard's one second despite the rounding of 0.1. The
  // planet ticks its children and drops the finished ones, and the corona remains as the only
  // child.
  for (int i = 0; i < 12; ++i) planet.tick(1.0, 0.1);
  EXPECT_EQ(BasicLink::count(&planet), 1);  // the shard lived its second and went
}
