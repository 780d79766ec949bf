// The portal flights and the arrivals through a portal: the burger headquarters and the Milky Way:
// each scene's script as a row run by the shared drivers (CutsceneTimeline.h), and where the camera
// and the actors stand at chosen moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneMilkyWay.h"
#include "game/cutscenes/CutsceneMilkyWayIntro.h"
#include "game/cutscenes/actors/DroidCutscene.h"
#include "game/cutscenes/actors/FoodBubbleSprite.h"
#include "game/cutscenes/actors/SpaceBurger.h"

using namespace cutscenetest;

namespace {

class PortalTimeline : public StarfieldTimeline {
 protected:
  // The burger headquarters' bubbles, in drawing order.
  static std::vector<FoodBubbleSprite*> bubblesOf(const CutsceneBurgerHQ& c) { return children<FoodBubbleSprite>(c.bubbleLayer); }
};

constexpr By C = By::CAPTION, SHIP = By::SHIP, SHIP_LEFT = By::SHIP_LEFT;

// A portal flight's own look; the rest of the scene is the three's.
struct Flight {
  const char* name;
  std::function<CutscenePortalFlight*()> make;
  int32_t starStyle;
  uint32_t portalColour;
};
std::vector<Flight> flights() {
  return {{"invader end", [] { return new CutsceneInvaderEnd(); }, 2, 0xFF008000u},
          {"burger HQ intro", [] { return new CutsceneBurgerHQIntro(); }, 0, 0xFF8000FFu},
          {"milky way intro", [] { return new CutsceneMilkyWayIntro(); }, 3, 0xFF0080FFu}};
}

// The tick on which bubble i of the headquarters, made 50 units further right than the one
// before it, passes the first burger: the drift of 150 units a second runs from the tick of its
// cue on, a full step each tick, and these steps are exact in single precision.
double popTick(int i) {
  const int sixtyFourths = 64 * (640 + 50 * i);  // the start in 1/64 units; 150 of them a tick
  return tickOf(CutsceneBurgerHQ::BUBBLES_TIME) + (sixtyFourths / 150) * STEP;
}

// The ship's looks about in the Milky Way: half a turn over half a second from `start`, to face
// left or back to face right, the later four each to a whistle at its start.
struct Look {
  double start;
  bool bBack;
  bool bWhistle;
};
constexpr Look MILKY_WAY_LOOKS[] = {{8.1, false, false},  {9.1, true, false}, {50.1, false, true},
                                    {50.6, true, true},   {51.6, false, true}, {53.1, true, true}};

// A portal flight's end, the same in the three: the whoosh at 6.1 s, the portal's closing sound
// as the ship is gone at 9.1 s. The theme plays in each.
SceneScript portalFlight(const char* name, Cutscene* (*make)(), std::vector<Line> lines) {
  return {.name = name,
          .make = make,
          .music = "musicTheme",
          .bShip = true,
          .bPartner = false,
          .firstText = NONE,
          .lines = std::move(lines),
          .others = {{6.1, NONE, "sound plasmaMiss", 0}, {CutscenePortalFlight::GONE_TIME, NONE, "sound portalDisappear", 0}},
          .cover = CutscenePortalFlight::COVER_TIME,
          .done = CutscenePortalFlight::DONE_TIME,
          .until = 13.5};
}

std::vector<SceneScript> portalScripts() {
  std::vector<SceneScript> scripts;
  scripts.push_back(portalFlight("InvaderEnd", []() -> Cutscene* { return new CutsceneInvaderEnd(); },
                                 {{2.1, SHIP, 2, tid::CUTSCENEINVADEREND1}, {4.1, C, 2, tid::CUTSCENEINVADEREND2}}));
  scripts.push_back(portalFlight("BurgerHQIntro", []() -> Cutscene* { return new CutsceneBurgerHQIntro(); },
                                 {{2.1, C, 3, tid::CUTSCENEBURGERHQ1INTRO}, {7.1, SHIP, 2, tid::CUTSCENEBURGERHQ2INTRO}}));
  scripts.push_back(portalFlight("MilkyWayIntro", []() -> Cutscene* { return new CutsceneMilkyWayIntro(); },
                                 {{1.1, SHIP, 3, tid::CUTSCENEMILKYWAYINTRO1}}));
  // The headquarters: the blue portal's arrival, the 21 lines (the ship's hung to its left, the
  // narration's as captions), the droid at 107.1 s, one pop for each of the 32 bubbles as it
  // passes the first burger; no music and no speaker of its own before the arrival.
  std::vector<Step> hq = portalArrivalSteps();
  hq.push_back({CutsceneBurgerHQ::DROID_TIME, NONE, "drawable", 0});
  for (int i = 0; i < CutsceneBurgerHQ::BUBBLE_COUNT; ++i) hq.push_back({popTick(i), NONE, "sound bubblePop", 0});
  scripts.push_back({.name = "BurgerHQ",
                     .make = []() -> Cutscene* { return new CutsceneBurgerHQ(); },
                     .music = nullptr,
                     .bShip = false,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEBURGERHQ1,
                     .lines = {{8.1, SHIP_LEFT, 3},  {12.1, SHIP_LEFT, 3}, {23.1, SHIP_LEFT, 3}, {27.1, C, 4},
                               {32.1, C, 4},         {37.1, C, 4},         {42.1, SHIP_LEFT, 3}, {46.1, SHIP_LEFT, 4},
                               {51.1, SHIP_LEFT, 4}, {56.1, SHIP_LEFT, 4}, {61.1, SHIP_LEFT, 2}, {64.1, C, 2},
                               {67.1, C, 4},         {73.1, C, 4},         {78.1, SHIP_LEFT, 2}, {81.1, C, 4},
                               {86.1, C, 4},         {91.1, C, 4},         {96.1, C, 4},         {103.1, C, 3},
                               {127.1, C, 3}},
                     .others = hq,
                     .cover = CutsceneBurgerHQ::COVER_TIME,
                     .done = CutsceneBurgerHQ::DONE_TIME,
                     .until = 133.5});
  // The Milky Way: the violet portal's arrival, the 12 lines, the four whistles of the ship's
  // looks about; no music and no speaker of its own before the arrival.
  std::vector<Step> milkyWay = portalArrivalSteps();
  for (const Look& l : MILKY_WAY_LOOKS)
    if (l.bWhistle) milkyWay.push_back({l.start, NONE, "sound whistle", 0});
  scripts.push_back({.name = "MilkyWay",
                     .make = []() -> Cutscene* { return new CutsceneMilkyWay(); },
                     .music = nullptr,
                     .bShip = false,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEMILKYWAY1,
                     .lines = {{10.1, SHIP, 3}, {14.1, SHIP, 3}, {18.1, C, 3},    {22.1, C, 4},    {27.1, C, 4},    {32.1, C, 3},
                               {36.1, SHIP, 2}, {39.1, SHIP, 2}, {42.1, SHIP, 3}, {46.1, SHIP, 3}, {55.1, SHIP, 2}, {58.1, SHIP, 3}},
                     .others = milkyWay,
                     .cover = CutsceneMilkyWay::COVER_TIME,
                     .done = CutsceneMilkyWay::DONE_TIME,
                     .until = 64.5});
  return scripts;
}

using PortalScript = ScriptOf<PortalTimeline>;
CUTSCENE_SCRIPTS(PortalScript, portalScripts());

}  // namespace

// The scene back to front: the class's star field, its portal four screens right, open at full
// size from the first frame, and the ship two screens left with full thrust. The ship crosses
// to the portal at constant speed from 0.1 s to 8.1 s, the camera gliding there by 8 s; from
// 6.1 s it shrinks in ever faster turns, moving on until 8.1 s and then in place; at 9.1 s it
// is gone once and the portal closes over two seconds. No span writes its end value.
TEST_F(PortalTimeline, PortalFlightSceneAndShip) {
  for (const Flight& f : flights()) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<CutscenePortalFlight> scene(f.make());
    const std::vector<OxaBase*> layer = layerOf(*scene);
    ASSERT_EQ(layer.size(), 3u);
    expectStarfield(layer[0], f.starStyle);
    auto* portal = dynamic_cast<Portal*>(layer[1]);
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(scene->portal, portal);
    EXPECT_EQ(portal->position, Vector3(3200, 0, 0));
    EXPECT_EQ(portal->size, 2.0f);
    EXPECT_EQ(portal->color, f.portalColour);
    EXPECT_FALSE(portal->bFlipped);
    EXPECT_EQ(portal->state, Portal::OPEN);
    EXPECT_EQ(portal->stateGoto, Portal::OPEN);
    Spaceship360* ship = expectHeroShip(*scene, layer[2], {.at = Vector3(-1600, 0, 0), .thrust = 1.0f, .thrustRate = 0.5f});
    ASSERT_NE(ship, nullptr);
    EXPECT_FLOAT_EQ(cameraX(*scene), 0);

    Recorder r;
    runTo(scene.get(), r, before(0.1));
    EXPECT_EQ(ship->position, Vector3(-1600, 0, 0)) << "off screen until 0.1 s";
    EXPECT_FLOAT_EQ(portal->scale.x, 2.0f) << "open from the first frame";
    EXPECT_GT(cameraX(*scene), 0.0f) << "the glide runs from the first tick";
    runTo(scene.get(), r, tickOf(0.1));
    EXPECT_NEAR(ship->position.x, -400 + 3600 * firstP(0.1, 8.1), 1e-3);
    EXPECT_EQ(ship->position.y, 0.0f);
    runTo(scene.get(), r, before(6.1));
    EXPECT_EQ(ship->scale.x, 1.0f) << "full size until 6.1 s";
    EXPECT_EQ(ship->heading, 0.0f);
    runTo(scene.get(), r, 7.0);
    const float p7 = Cutscene::progress(scene->time, 6.1, 9.1);
    EXPECT_NEAR(ship->position.x, -400 + 3600 * Cutscene::progress(scene->time, 0.1, 8.1), 1e-2) << "it keeps moving";
    EXPECT_NEAR(ship->scale.x, 1 - p7 * p7, 1e-6);
    EXPECT_NEAR(ship->scale.y, 1 - p7 * p7, 1e-6);
    expectHeading(ship, -12 * PI * p7 * p7, "turning clockwise");
    runTo(scene.get(), r, 8.5);
    const float p8 = Cutscene::progress(scene->time, 6.1, 9.1);
    EXPECT_NEAR(ship->position.x, -400 + 3600 * lastP(0.1, 8.1), 1e-2) << "in place at the portal";
    EXPECT_LT(ship->position.x, 3200.0f);
    EXPECT_NEAR(ship->scale.x, 1 - p8 * p8, 1e-6);
    EXPECT_NEAR(cameraX(*scene), 3200, 1e-3);
    runTo(scene.get(), r, before(9.1));
    const float pl = lastP(6.1, 9.1);
    EXPECT_NEAR(ship->scale.x, 1 - pl * pl, 1e-6);
    EXPECT_GT(ship->scale.x, 0.0f) << "just above nothing";
    EXPECT_EQ(portal->state, Portal::OPEN);
    runTo(scene.get(), r, tickOf(9.1));
    EXPECT_EQ(scene->pSpeaker, nullptr);
    EXPECT_EQ(layerOf(*scene), (std::vector<OxaBase*>{layer[0], portal})) << "the ship is gone";
    EXPECT_EQ(portal->state, Portal::CLOSING);
    EXPECT_LT(portal->timeInState, 2 * STEP);
    runTo(scene.get(), r, 10.1);
    EXPECT_NEAR(portal->scale.x, 2 * (1 - float(portal->timeInState) / 2), 0.05) << "half closed";
    EXPECT_GT(portal->scale.x, 0.5f);
    runTo(scene.get(), r, 11.5);
    EXPECT_EQ(portal->scale.x, 0.0f) << "closed";
    EXPECT_EQ(portal->state, Portal::CLOSING);
    EXPECT_EQ(layerOf(*scene).size(), 2u);
  }
}

namespace {

// The burger headquarters' own tests, on the file's fixture.
using BurgerHQTimeline = PortalTimeline;

}  // namespace

// The record's times are too coarse this late to tell one tick from the next: each bubble is
// seen to go on its own tick with its pop, and not a tick before; none is left by the end.
TEST_F(BurgerHQTimeline, BurgerHQBubblesPopOnTheirTicks) {
  CutsceneBurgerHQ scene;
  Recorder r;
  runTo(&scene, r, tickOf(CutsceneBurgerHQ::BUBBLES_TIME));
  for (size_t i = 0; i < CutsceneBurgerHQ::BUBBLE_COUNT; ++i) {
    runTo(&scene, r, popTick(int(i)) - STEP);
    ASSERT_EQ(bubblesOf(scene).size(), 32 - i) << "bubble " << i << " until its tick";
    const double lastPop = sound("bubblePop")->lastStartTime;
    runTo(&scene, r, popTick(int(i)));
    ASSERT_EQ(bubblesOf(scene).size(), 31 - i) << "bubble " << i << " gone on its tick";
    EXPECT_NE(sound("bubblePop")->lastStartTime, lastPop) << "bubble " << i << "'s pop";
  }
  runTo(&scene, r, 133.5);
  EXPECT_TRUE(bubblesOf(scene).empty()) << "every bubble popped before the end";
}

// The scene back to front: the cyan star field, a green-haloed sun five half screens left, the
// empty bubble layer and seven burgers in store, the nearer ones larger and brighter; the
// camera three half screens left. The blue portal opens there at 1.1 s, mirrored; the ship
// comes out of it at 3.1 s already at its blended place, growing from nothing through six
// slowing turns to a stop just short of (-200, -50), and the camera follows; the portal closes
// at 6.1 s. The camera looks over the burgers from 16.1 s and back from 20.1 s.
TEST_F(BurgerHQTimeline, BurgerHQSceneAndShip) {
  CutsceneBurgerHQ scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 10u);
  expectStarfield(layer[0], 3);
  expectSun(layer[1], {{-2000, 0, 0}, 2.0f, 0xFFFFFFFFu, "godcorona1:0", 4.0f, 0xFF00FF00u});
  EXPECT_EQ(layer[2], scene.bubbleLayer);
  EXPECT_EQ(BasicLink::count(scene.bubbleLayer), 0);
  struct BurgerRow {
    Vector3 at;
    float scale, roll;
    uint32_t colour;
  };
  const BurgerRow burgers[] = {
      {{0, 0, 0}, 1, 0, 0xFFFFFFFFu},           {{800, -150, 0}, 1, -PI / 32, 0xFFFFFFFFu},
      {{1400, -300, 0}, 1.5f, PI / 64, 0xFFFFFFFFu}, {{1100, -75, 0}, 0.65f, PI / 32, 0xFFDDDDDDu},
      {{1000, 150, 0}, 0.75f, PI / 16, 0xFFDDDDDDu}, {{700, 225, 0}, 0.5f, -PI / 32, 0xFFBBBBBBu},
      {{1200, 300, 0}, 0.4f, PI / 64, 0xFF808080u}};
  for (size_t i = 0; i < std::size(burgers); ++i) {
    auto* burger = dynamic_cast<SpaceBurger*>(layer[3 + i]);
    ASSERT_NE(burger, nullptr) << i;
    EXPECT_EQ(burger->position, burgers[i].at) << i;
    EXPECT_EQ(burger->scale.x, burgers[i].scale) << i;
    EXPECT_EQ(burger->scale.y, burgers[i].scale) << i;
    EXPECT_FLOAT_EQ(burger->rotation.z, burgers[i].roll) << i;
    EXPECT_EQ(burger->color, burgers[i].colour) << i;
  }
  EXPECT_FLOAT_EQ(cameraX(scene), -1200);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  Recorder r;
  ASSERT_NE(expectPortalArrival(scene, r, {{-1200, 0, 0}, 0xFF0080FFu, {-200, -50, 0}, -100},
                                "over the burgers and the portal"),
            nullptr);
  runTo(&scene, r, before(16.1));
  EXPECT_NEAR(cameraX(scene), -100, 1e-3);
  runTo(&scene, r, 19.2);
  EXPECT_NEAR(cameraX(scene), 1000, 1e-3) << "over the burgers";
  runTo(&scene, r, 23.2);
  EXPECT_NEAR(cameraX(scene), -100, 1e-3) << "back on the ship";
  EXPECT_EQ(scene.camera->position.y, 0.0f);
}

// The supply droid, made at 107.1 s behind the bubbles and burgers at (1600, 0) in its first
// look while the camera moves to 200; it glides in from (640, -50) to (200, -50) from 110.1 s,
// takes its second look and rises to (200, 50) from 115.1 s, takes its third look at 125.1 s and
// leaves to (640, 50) from 125.1 s, the camera back on the origin from 120.1 s. At 112.1 s the
// 32 bubbles start 50 apart on the droid's line and drift left 150 units a second, each gone
// as it passes the first burger. No span writes its end value.
TEST_F(BurgerHQTimeline, BurgerHQDroidAndBubbles) {
  CutsceneBurgerHQ scene;
  Recorder r;
  runTo(&scene, r, before(CutsceneBurgerHQ::DROID_TIME));
  EXPECT_EQ(scene.droid, nullptr);
  runTo(&scene, r, tickOf(CutsceneBurgerHQ::DROID_TIME));
  DroidCutscene* droid = scene.droid;
  ASSERT_NE(droid, nullptr);
  std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer[2], static_cast<OxaBase*>(droid)) << "drawn behind the bubbles and the burgers";
  EXPECT_EQ(layer[3], scene.bubbleLayer);
  EXPECT_EQ(droid->pSkin, skin("droidCutscene:0"));
  EXPECT_EQ(droid->anchor, Vector3(1600, 0, 0));
  runTo(&scene, r, before(110.1));
  EXPECT_EQ(droid->anchor, Vector3(1600, 0, 0)) << "out of sight until 110.1 s";
  EXPECT_NEAR(cameraX(scene), 200, 1e-3);
  runTo(&scene, r, tickOf(110.1));
  const Vector3 in0 = blendVectorByStyle(Vector3(640, -50, 0), Vector3(200, -50, 0), firstP(110.1, 115.1), 3);
  EXPECT_EQ(droid->anchor, in0);
  EXPECT_GT(droid->anchor.x, 630.0f);

  runTo(&scene, r, before(CutsceneBurgerHQ::BUBBLES_TIME));
  EXPECT_EQ(BasicLink::count(scene.bubbleLayer), 0);
  runTo(&scene, r, tickOf(CutsceneBurgerHQ::BUBBLES_TIME));
  std::vector<FoodBubbleSprite*> bubbles = bubblesOf(scene);
  ASSERT_EQ(bubbles.size(), 32u);
  for (size_t i = 0; i < bubbles.size(); ++i) {
    EXPECT_EQ(bubbles[i]->anchor, Vector3(640 + 50 * float(i) - 150 * float(STEP), -50, 0)) << i << ": a tick's drift";
    EXPECT_EQ(bubbles[i]->position.x, bubbles[i]->anchor.x) << i;
  }
  EXPECT_EQ(droid->pSkin, skin("droidCutscene:0"));
  runTo(&scene, r, tickOf(115.1));
  EXPECT_EQ(droid->pSkin, skin("droidCutscene:1"));
  EXPECT_EQ(droid->anchor, blendVectorByStyle(Vector3(200, -50, 0), Vector3(200, 50, 0), firstP(115.1, 118.1), 6));
  EXPECT_EQ(bubblesOf(scene).size(), 32u) << "none has reached the first burger yet";
  runTo(&scene, r, 119.0);
  const Vector3 upLast = blendVectorByStyle(Vector3(200, -50, 0), Vector3(200, 50, 0), lastP(115.1, 118.1), 6);
  EXPECT_EQ(droid->anchor, upLast) << "where the rise left it";
  EXPECT_LT(droid->anchor.y, 50.0f);
  // By now the first bubbles have popped: the ones left are the later ones, in order.
  bubbles = bubblesOf(scene);
  const size_t gone = 32 - bubbles.size();
  EXPECT_EQ(gone, size_t(std::count_if(std::begin(r.lines), std::end(r.lines),
                                       [](const std::string& l) { return l.ends_with(" sound bubblePop"); })));
  ASSERT_GT(gone, 0u);
  for (size_t k = 0; k < bubbles.size(); ++k) {
    EXPECT_GE(bubbles[k]->anchor.x, 0.0f) << k;
    if (k > 0) {
      EXPECT_EQ(bubbles[k]->anchor.x - bubbles[k - 1]->anchor.x, 50.0f) << k;
    }
  }
  runTo(&scene, r, 123.2);
  EXPECT_NEAR(cameraX(scene), 0, 1e-3) << "back on the origin";
  runTo(&scene, r, tickOf(125.1));
  EXPECT_EQ(droid->pSkin, skin("droidCutscene:2"));
  EXPECT_EQ(droid->anchor, blendVectorByStyle(Vector3(200, 50, 0), Vector3(640, 50, 0), firstP(125.1, 130.1), 2));
  runTo(&scene, r, 131.0);
  const Vector3 outLast = blendVectorByStyle(Vector3(200, 50, 0), Vector3(640, 50, 0), lastP(125.1, 130.1), 2);
  EXPECT_EQ(droid->anchor, outLast);
  EXPECT_LT(droid->anchor.x, 640.0f) << "just short of its end";
  EXPECT_TRUE(bubblesOf(scene).empty());
  EXPECT_EQ(scene.droid, droid) << "it stays to the end";
}

// The scene back to front: the plain star field and a yellow-haloed sun half a screen left and
// up; the camera three half screens left. The violet portal opens there at 1.1 s, mirrored; the
// ship comes out of it at 3.1 s already at its blended place, growing from nothing through six
// slowing turns to a stop just short of the origin, where the camera follows it by 6.1 s; the
// portal closes at 6.1 s over two seconds.
TEST_F(PortalTimeline, MilkyWaySceneAndShip) {
  CutsceneMilkyWay scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 2u);
  expectStarfield(layer[0], 0);
  expectSun(layer[1], {{-400, 300, 0}, 2.0f, 0xFFFFFFFFu, "godcorona2:0", 4.0f, 0xFFFFFF00u});
  EXPECT_FLOAT_EQ(cameraX(scene), -1200);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  Recorder r;
  Spaceship360* ship = expectPortalArrival(scene, r, {{-1200, 0, 0}, 0xFF8000FFu, {0, 0, 0}, 0}, "over the portal");
  ASSERT_NE(ship, nullptr);
  runTo(&scene, r, 64.5);
  EXPECT_EQ(scene.pSpeaker, ship) << "it stays to the end";
  EXPECT_NEAR(cameraX(scene), 0, 1e-3);
}

// Each look about starts from its own first value whatever the one before left, turns half round
// over half a second without writing its end value, and the heading holds between looks; the
// whistles start with their looks, in the same tick.
TEST_F(PortalTimeline, MilkyWayLooksAbout) {
  CutsceneMilkyWay scene;
  Recorder r;
  runTo(&scene, r, before(8.1));
  ASSERT_NE(scene.pSpeaker, nullptr);
  CutsceneShip* ship = scene.pSpeaker;
  expectHeading(ship, -12 * PI + 12 * PI * easeOut(lastP(3.1, 6.1)), "where the arrival left it");
  for (size_t i = 0; i < std::size(MILKY_WAY_LOOKS); ++i) {
    const Look& l = MILKY_WAY_LOOKS[i];
    SCOPED_TRACE(l.start);
    const double end = l.start + CutsceneMilkyWay::TURN_SECONDS;
    const auto facing = [&](float u) { return PI * (l.bBack ? 1 - u : u); };
    const double whistled = sound("whistle")->lastStartTime;
    runTo(&scene, r, tickOf(l.start));
    EXPECT_NEAR(ship->heading, facing(firstP(l.start, end)), 2e-4) << "its first value";
    EXPECT_EQ(sound("whistle")->lastStartTime != whistled, l.bWhistle);
    runTo(&scene, r, (tickOf(l.start) + before(end)) / 2);
    EXPECT_NEAR(ship->heading, facing(Cutscene::progress(scene.time, l.start, end)), 2e-4) << "half way";
    runTo(&scene, r, before(end));
    const float last = facing(lastP(l.start, end));
    EXPECT_NEAR(ship->heading, last, 2e-4) << "its last value";
    EXPECT_NE(ship->heading, facing(1)) << "short of the end value";
    // Held until the next look, when there is a tick between them.
    const double next = i + 1 < std::size(MILKY_WAY_LOOKS) ? MILKY_WAY_LOOKS[i + 1].start : 64.0;
    if (tickOf(end) < before(next)) {
      runTo(&scene, r, before(next));
      EXPECT_NEAR(ship->heading, last, 2e-4) << "held after it";
    }
  }
}

// Ticks of half a second, the longest the clock allows, in each scene that begins with an
// arrival through a portal: the tick that passes 1.1 s makes the portal and the one that passes
// 3.1 s makes the ship and runs the first step of its glide from the portal to its stop; then
// the scene's own script in such ticks.
TEST_F(PortalTimeline, ArrivalsInLongTicks) {
  const struct {
    const char* name;
    std::function<Cutscene*()> make;
    std::function<Portal*(Cutscene&)> portal;
    float glide;  // from the portal at -1200
    std::function<void(Cutscene&, Recorder&)> rest;
  } rows[] = {
      // A tick that carries several bubbles past the first burger pops them all.
      {"BurgerHQ", [] { return new CutsceneBurgerHQ(); }, [](Cutscene& c) { return static_cast<CutsceneBurgerHQ&>(c).portal; },
       1000,
       [&](Cutscene& c, Recorder& r) {
         auto& scene = static_cast<CutsceneBurgerHQ&>(c);
         runTo(&scene, r, 112.5, 0.5);
         ASSERT_EQ(bubblesOf(scene).size(), 32u);
         // 75 units a tick: at least one bubble, 50 apart, passes in every tick once the first
         // one arrives, and sometimes two.
         size_t left = 32;
         bool bTwoInATick = false;
         while (left > 0 && scene.time < 130) {
           const double lastPop = sound("bubblePop")->lastStartTime;
           runTo(&scene, r, scene.time + 0.5, 0.5);
           const size_t now = bubblesOf(scene).size();
           for (FoodBubbleSprite* b : bubblesOf(scene)) EXPECT_GE(b->anchor.x, 0.0f) << scene.time;
           EXPECT_EQ(sound("bubblePop")->lastStartTime != lastPop, now < left) << scene.time << ": a pop with each tick that pops";
           bTwoInATick = bTwoInATick || left - now >= 2;
           left = now;
         }
         EXPECT_EQ(left, 0u);
         EXPECT_TRUE(bTwoInATick);
       }},
      // Each tick that passes a whistle also runs the first step of its look.
      {"MilkyWay", [] { return new CutsceneMilkyWay(); }, [](Cutscene& c) { return static_cast<CutsceneMilkyWay&>(c).portal; },
       1200,
       [&](Cutscene& scene, Recorder& r) {
         runTo(&scene, r, 50.0, 0.5);
         for (const Look& l : MILKY_WAY_LOOKS) {
           if (!l.bWhistle) continue;
           const double whistled = sound("whistle")->lastStartTime;
           const double t = std::ceil(l.start * 2) / 2;  // the tick that passes it
           runTo(&scene, r, t, 0.5);
           EXPECT_NE(sound("whistle")->lastStartTime, whistled) << l.start;
           const float p = Cutscene::progress(t, l.start, l.start + CutsceneMilkyWay::TURN_SECONDS);
           EXPECT_NEAR(scene.pSpeaker->heading, PI * (l.bBack ? 1 - p : p), 2e-4) << l.start;
         }
         runTo(&scene, r, 64.5, 0.5);
         EXPECT_TRUE(scene.bDone);
       }}};
  // A row that stops at a fatal failure leaves the next row to run.
  const auto arrival = [&](const auto& row) {
    std::unique_ptr<Cutscene> scene(row.make());
    Recorder r;
    runTo(scene.get(), r, 1.5, 0.5);
    EXPECT_NE(row.portal(*scene), nullptr);
    runTo(scene.get(), r, 3.5, 0.5);
    ASSERT_NE(scene->pSpeaker, nullptr);
    const float u = Cutscene::progress(3.5, 3.1, 6.1);
    EXPECT_NEAR(scene->pSpeaker->position.x, -1200 + row.glide * easingCurve(3, u), 1e-3);
    EXPECT_NEAR(scene->pSpeaker->scale.x, easeOut(u), 1e-6);
    row.rest(*scene, r);
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    arrival(row);
  }
}
