// The chapter map and the planet scenes without a star field: the space burger and the egg city:
// each scene's script as a row run by the shared drivers (CutsceneTimeline.h), and where the camera
// and the actors stand at chosen moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "engine/media/SpriteDrawable.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"

using namespace cutscenetest;

namespace {

constexpr By C = By::CAPTION, SHIP = By::SHIP, SHIP_LEFT = By::SHIP_LEFT;

// The swarm's plucks, one start a batch: from the tick the timer first reaches the interval,
// 0.1 s into the swarm, until the end.
bool isPluck(const std::string& noted) { return noted.ends_with(" sound viruvorPluck"); }
void eggCityPlucks(Cutscene&, const std::vector<std::string>& plucks) {
  ASSERT_FALSE(plucks.empty());
  EXPECT_EQ(plucks.front(), formatString("%.4g sound viruvorPluck", tickOf(CutsceneEggCity::SWARM_START) + 6 * STEP));
  EXPECT_LT(std::stod(plucks.back()), CutsceneEggCity::DONE_TIME);
}

std::vector<SceneScript> planetScripts() {
  std::vector<SceneScript> scripts;
  // The ship's lines hung to its left, the partner's as captions; no music of its own (the
  // map's theme plays on) and no second speaker.
  scripts.push_back({.name = "SpaceBurger",
                     .make = []() -> Cutscene* { return new CutsceneSpaceBurger(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENESPACEBURGER1,
                     .lines = {{10.1, SHIP_LEFT, 2}, {13.1, SHIP_LEFT, 4}, {18.1, SHIP_LEFT, 2}, {21.1, C, 2},
                               {24.1, SHIP_LEFT, 2}, {26.1, C, 3},         {30.1, C, 3},         {34.1, SHIP_LEFT, 3},
                               {38.1, C, 5},         {44.1, SHIP_LEFT, 3}, {48.1, C, 3},         {49.1, SHIP_LEFT, 3}},
                     .others = {},
                     .cover = CutsceneSpaceBurger::COVER_TIME,
                     .done = CutsceneSpaceBurger::DONE_TIME,
                     .until = 57.5});
  // The ship's lines, the first two hung to its left, the partner's as captions; the rumble
  // from 0.1 s, a whistle at each turn of the ship; the swarm's plucks apart. The scene brings
  // the theme and has no second speaker.
  scripts.push_back({.name = "EggCity",
                     .make = []() -> Cutscene* { return new CutsceneEggCity(); },
                     .music = "musicTheme",
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEEGGCITY1,
                     .lines = {{13.1, SHIP_LEFT, 2}, {16.1, SHIP_LEFT, 2}, {20.1, SHIP, 2}, {23.1, C, 2}, {29.1, SHIP, 3},
                               {33.1, SHIP, 2},      {38.1, C, 3},         {42.1, C, 3},    {55.1, C, 3}},
                     .others = {{0.1, NONE, "sound rumble", 0}, {26.1, NONE, "sound whistle", 0}, {27.1, NONE, "sound whistle", 0}},
                     .cover = CutsceneEggCity::COVER_TIME,
                     .done = CutsceneEggCity::DONE_TIME,
                     .until = 61.5,
                     .apart = isPluck,
                     .checkApart = eggCityPlucks});
  return scripts;
}

using PlanetScript = ScriptOf<CutsceneTimeline>;
CUTSCENE_SCRIPTS(PlanetScript, planetScripts());

}  // namespace


// The scene: a red sun two screens up and left, two hidden glows and the burger at the origin,
// the ship at the origin; the camera two screens to the left. The ship flies in to (-200, -50)
// with the camera panning to -100; the glows grow behind the burger from 18.1 s and shrink from
// 22.1 s, never quite to nothing; the ship flies off from 49.1 s to the lower right, out of the
// view. Every span is seen from one tick before its start to one tick into it.
TEST_F(CutsceneTimeline, SpaceBurgerFlightsAndGlows) {
  CutsceneSpaceBurger scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 5u) << "no star field without the menus";
  expectSun(layer[0], {{-1200, 300, 0}, 1.0f, 0xFFFF0000u, "godcorona2:0", 2.0f, 0xFF800000u});
  Renderable* orange = scene.coronaOrange;
  Renderable* yellow = scene.coronaYellow;
  EXPECT_EQ(static_cast<OxaBase*>(orange), layer[1]);
  EXPECT_EQ(static_cast<OxaBase*>(yellow), layer[2]);
  for (Renderable* glow : {orange, yellow}) {
    EXPECT_EQ(glow->pSkin, skin("godcorona2:0"));
    EXPECT_EQ(glow->position, Vector3(0, 0, 0));
    EXPECT_EQ(glow->scale.x, 0.0f);
    EXPECT_EQ(glow->scale.y, 0.0f);
  }
  EXPECT_EQ(orange->color, 0xFFFF8000u);
  EXPECT_EQ(yellow->color, 0xFFFFFF00u);
  auto* burger = dynamic_cast<SpaceBurger*>(layer[3]);
  ASSERT_NE(burger, nullptr);
  EXPECT_EQ(burger->position, Vector3(0, 0, 0));
  Spaceship360* hero = expectHeroShip(scene, layer[4], {.at = Vector3(0, 0, 0), .thrust = 1.0f, .thrustRate = 0.5f});
  ASSERT_NE(hero, nullptr);
  EXPECT_FLOAT_EQ(cameraX(scene), -1600);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  const Vector3 parked(-200, -50, 0);
  Recorder r;
  runTo(&scene, r, before(0.1));
  EXPECT_EQ(hero->position, Vector3(0, 0, 0)) << "not moved before 0.1 s";
  runTo(&scene, r, tickOf(0.1));
  EXPECT_NEAR(hero->position.x, -2000 + 1800 * easeOut(firstP(0.1, 10.1)), 1e-3);
  EXPECT_NEAR(hero->position.y, -50 * easeOut(firstP(0.1, 10.1)), 1e-4);
  runTo(&scene, r, 9.1);
  EXPECT_NEAR(hero->thrust.value, thrust(1.0f, 0.25f, 8.1, 9.1), 1e-5) << "lowered from 8.1 s";
  runTo(&scene, r, 12.0);
  const float in = easeOut(lastP(0.1, 10.1));
  const Vector3 stopped(-2000 + 1800 * in, -50 * in, 0);
  EXPECT_NEAR(hero->position.x, stopped.x, 1e-4);
  EXPECT_NEAR(hero->position.y, stopped.y, 1e-4);
  EXPECT_LT(hero->position.x, parked.x) << "just short of its place";
  EXPECT_FLOAT_EQ(hero->thrust.value, 0.25f);
  EXPECT_NEAR(cameraX(scene), -100, 1e-3);

  // The glows: grown from 18.1 s, shrunk from 22.1 s, each seen either side of its start.
  runTo(&scene, r, before(18.1));
  EXPECT_EQ(orange->scale.x, 0.0f);
  EXPECT_EQ(yellow->scale.x, 0.0f);
  runTo(&scene, r, tickOf(18.1));
  const float grow = 2 * float(tickOf(18.1) - 18.1);
  EXPECT_NEAR(orange->scale.x, 2.5f * grow, 1e-5);
  EXPECT_NEAR(orange->scale.y, 2.5f * grow, 1e-5);
  EXPECT_NEAR(yellow->scale.x, 1.5f * grow, 1e-5);
  EXPECT_GT(yellow->scale.x, 0.0f);
  runTo(&scene, r, before(22.1));
  const float grown = 2 * float(tickOf(18.6) - STEP - 18.1);
  EXPECT_NEAR(orange->scale.x, 2.5f * grown, 1e-5) << "the last tick of the growth";
  EXPECT_NEAR(yellow->scale.x, 1.5f * grown, 1e-5);
  EXPECT_LT(orange->scale.x, 2.5f);
  runTo(&scene, r, tickOf(22.1));
  const float shrink = 1 - 2 * float(tickOf(22.1) - 22.1);
  EXPECT_NEAR(orange->scale.x, 2.5f * shrink, 1e-5);
  EXPECT_NEAR(yellow->scale.y, 1.5f * shrink, 1e-5);
  runTo(&scene, r, before(49.1));
  const float left = 1 - 2 * float(tickOf(22.6) - STEP - 22.1);
  EXPECT_NEAR(orange->scale.x, 2.5f * left, 1e-5) << "nothing resets them";
  EXPECT_NEAR(yellow->scale.x, 1.5f * left, 1e-5);
  EXPECT_GT(orange->scale.x, 0.0f);

  // The ship leaves from its place, eased by t^2.
  EXPECT_NEAR(hero->position.x, stopped.x, 1e-4) << "still where the flight in left it";
  EXPECT_NEAR(hero->position.y, stopped.y, 1e-4);
  runTo(&scene, r, tickOf(49.1));
  const float off = firstP(49.1, 55.1) * firstP(49.1, 55.1);
  EXPECT_NEAR(hero->position.x, parked.x + 800 * off, 1e-4);
  EXPECT_NEAR(hero->position.y, parked.y - 250 * off, 1e-4);
  EXPECT_GT(hero->position.x, parked.x) << "from its place, not from where it stopped";
  runTo(&scene, r, 50.1);
  EXPECT_NEAR(hero->thrust.value, thrust(0.25f, 1.0f, 49.1, 50.1), 1e-5) << "raised from 49.1 s";
  runTo(&scene, r, 57.0);
  const float away = lastP(49.1, 55.1) * lastP(49.1, 55.1);
  EXPECT_NEAR(hero->position.x, parked.x + 800 * away, 1e-3);
  EXPECT_NEAR(hero->position.y, parked.y - 250 * away, 1e-3);
  EXPECT_GT(hero->position.x - 16, cameraX(scene) + 400) << "out of the view";
  EXPECT_FLOAT_EQ(hero->thrust.value, 1.0f);
  EXPECT_NEAR(cameraX(scene), -100, 1e-3) << "the camera pans once";
  EXPECT_EQ(hero->heading, 0.0f);
}

// The scene: the black hole's pull at the top edge, the ship two and a half screens to the
// left, the city four screens to the right, drawn after the caption, and the swarm's layer
// after it; the camera two screens right, sweeping left. The ship crosses from 10.1 s to 25.1
// s as the camera follows, turns round and back, the city jumps in at 34.1 s and eases to its
// place, bobbing 4 units; every span seen from one tick before its start to one tick into it.
TEST_F(CutsceneTimeline, EggCityFlightsAndTheCity) {
  CutsceneEggCity scene;
  const std::vector<OxaBase*> own = children<OxaBase>(&scene), layer = layerOf(scene);
  ASSERT_GE(own.size(), 4u);
  const std::vector<OxaBase*> last(own.end() - 4, own.end());
  EXPECT_EQ(last, (std::vector<OxaBase*>{scene.pSpriteLayer, scene.pCaptionContext, scene.eggCity, scene.puppetLayer}));
  ASSERT_EQ(layer.size(), 2u) << "no star field without the menus";
  expectBlackPull(layer[0], Vector3(0, 300, 0));
  Spaceship360* hero = expectHeroShip(scene, layer[1], {.at = Vector3(-2000, 0, 0), .thrust = 1.0f, .thrustRate = 0.5f});
  ASSERT_NE(hero, nullptr);
  Renderable* city = scene.eggCity;
  EXPECT_EQ(city->pSkin, skin("bossEggCity:0"));
  EXPECT_FLOAT_EQ(city->rotation.z, PI / 8);
  EXPECT_EQ(city->scale.x, 0.5f);
  EXPECT_EQ(city->scale.y, 0.5f);
  EXPECT_EQ(scene.cityPosition, Vector3(3200, 150, 0));
  EXPECT_FLOAT_EQ(cameraX(scene), 1600);

  auto cityAt = [&](double t) {
    EXPECT_NEAR(city->position.x, scene.cityPosition.x, 1e-3) << t;
    EXPECT_NEAR(city->position.y, 150 + 4 * std::cos(t), 1e-3) << t << ": the bob";
  };
  Recorder r;
  runTo(&scene, r, 9.0);
  cityAt(9.0);
  runTo(&scene, r, before(10.1));
  EXPECT_NEAR(cameraX(scene), -1200, 1e-3) << "swept left past the black hole";
  EXPECT_EQ(hero->position, Vector3(-2000, 0, 0)) << "not moved before 10.1 s";
  runTo(&scene, r, tickOf(10.1));
  EXPECT_NEAR(hero->position.x, -1640 + 3240 * easeOut(firstP(10.1, 25.1)), 1e-3) << "from 2.05 screens left";
  runTo(&scene, r, 24.0);
  EXPECT_NEAR(hero->thrust.value, 1.0f - 0.75f * 0.5f * float(24.0 - tickOf(23.1) + STEP), 1e-5) << "lowered from 23.1 s";
  runTo(&scene, r, 26.0);
  EXPECT_NEAR(hero->position.x, -1640 + 3240 * easeOut(lastP(10.1, 25.1)), 1e-3);
  EXPECT_NEAR(cameraX(scene), 1600, 1e-3) << "the camera followed the ship";
  EXPECT_EQ(hero->heading, 0.0f);
  runTo(&scene, r, tickOf(26.1));
  EXPECT_NEAR(hero->heading, PI * 2 * float(tickOf(26.1) - 26.1), 1e-5);
  runTo(&scene, r, 27.0);
  EXPECT_NEAR(hero->heading, PI * 2 * float(tickOf(26.6) - STEP - 26.1), 1e-5) << "looking back";
  runTo(&scene, r, tickOf(27.1));
  EXPECT_NEAR(hero->heading, PI * (1 - 2 * float(tickOf(27.1) - 27.1)), 1e-5);
  runTo(&scene, r, before(34.1));
  EXPECT_EQ(scene.cityPosition.x, 3200.0f) << "out of every view so far";
  cityAt(before(34.1));
  runTo(&scene, r, tickOf(34.1));
  const float jumped = 2200 - 200 * easeOut(firstP(34.1, 37.1));
  EXPECT_NEAR(scene.cityPosition.x, jumped, 1e-3) << "jumps in at once";
  EXPECT_EQ(city->position.x, 3200.0f) << "placed before the script moves it";
  runTo(&scene, r, tickOf(34.1) + STEP);
  EXPECT_NEAR(city->position.x, jumped, 1e-3) << "shown where the last tick left it";
  runTo(&scene, r, 38.0);
  EXPECT_NEAR(scene.cityPosition.x, 2200 - 200 * easeOut(lastP(34.1, 37.1)), 1e-3);
  cityAt(38.0);
  EXPECT_NEAR(cameraX(scene), 1800, 1e-3);
  EXPECT_TRUE(scene.puppetLayer->getFirstChild() == nullptr) << "no chicken before 46.1 s";
}

// The swarm from 46.1 s: three chickens from one point inside the city's outline every 0.1 s
// or a little more, at most one batch a tick, the timer then back to 0; the newest behind the
// older; each flies at 1/15 to 3/4 of that a second to the ship, growing as the square of its
// way; a pluck started per chicken, whose channel object is gone at once.
TEST_F(CutsceneTimeline, EggCitySwarm) {
  CutsceneEggCity scene;
  EXPECT_EQ(liveSoundChannels(*engine), 1) << "the rumble's";
  Recorder r;
  runTo(&scene, r, 46.0);
  const Vector3 ship = scene.pSpeaker->position;
  // One long tick into the swarm (0.3 s, three times the interval): one batch only.
  runTo(&scene, r, 46.3, 0.3);
  ASSERT_EQ(BasicLink::count(scene.puppetLayer), CutsceneEggCity::BATCH);
  EXPECT_EQ(scene.spawnTimer, 0.0) << "reset, not reduced by the interval";
  const float halfW = 0.5f * 32 * 0.5f, halfH = 0.5f * 16 * 0.5f;
  std::vector<ViruvorPuppet*> first;
  for (OxaBase* o = scene.puppetLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
    first.push_back(static_cast<ViruvorPuppet*>(o));
  for (ViruvorPuppet* c : first) {
    EXPECT_EQ(c->origin, first[0]->origin) << "one point for the batch";
    EXPECT_LE(std::fabs(c->origin.x - scene.cityPosition.x), 0.75f * halfW + 1e-3f);
    EXPECT_LE(std::fabs(c->origin.y - scene.cityPosition.y), 0.75f * halfH + 1e-3f);
    expectChickenLetOut(c, ship, 0.3);
  }
  // Then short ticks: a batch once the timer reaches the interval.
  runTo(&scene, r, 46.3 + 6 * STEP);
  EXPECT_EQ(BasicLink::count(scene.puppetLayer), CutsceneEggCity::BATCH) << "0.094 s is short of the interval";
  runTo(&scene, r, 46.3 + 7 * STEP);
  EXPECT_EQ(BasicLink::count(scene.puppetLayer), 2 * CutsceneEggCity::BATCH);
  EXPECT_EQ(static_cast<OxaBase*>(scene.puppetLayer->lastChild), first.back()) << "the newest drawn behind";
  runTo(&scene, r, 61.5);
  const int chickens = BasicLink::count(scene.puppetLayer);
  EXPECT_GT(chickens, 400);
  EXPECT_LE(chickens, 450);
  int plucks = 0;
  for (const std::string& line : r.lines) plucks += line.ends_with(" sound viruvorPluck");
  EXPECT_EQ(plucks, chickens / CutsceneEggCity::BATCH) << "one start a batch shows on the sound's clock";
  EXPECT_EQ(liveSoundChannels(*engine), 1) << "the plucks' channel objects are gone";
  // The first ones nearly at the ship, none past it.
  for (ViruvorPuppet* c : first) {
    EXPECT_LE(c->appearProgress, 1.0f);
    EXPECT_GT(c->appearProgress, 0.7f);
  }
}

// Markers for the planets reached, the next one and the last; labels for the planets done and
// the solar system at the end of the track; the ship rests 4 s, flies 8 s along the eased
// curve with the camera, and the map closes from 14 s and ends at 16 s.
TEST_F(CutsceneTimeline, ChapterMapLegs) {
  struct Case {
    int leg;
    bool bSpinning;
    int markers;
    int labels;
  };
  for (const Case c : {Case{0, false, 3, 2}, Case{4, false, 7, 6}, Case{7, true, 10, 9}, Case{10, false, 12, 12}}) {
    coverTargets().clear();
    CutsceneChapterMap scene(c.leg, c.bSpinning, stream("musicTheme"));
    EXPECT_EQ(scene.pMusic, stream("musicTheme"));
    int markers = 0;
    for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* m = dynamic_cast<Renderable*>(o); m && m->pSkin == skin("mapMarker:0")) ++markers;
    EXPECT_EQ(markers, c.markers) << c.leg;
    std::vector<std::string> labels;
    for (OxaBase* o = scene.getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* s = dynamic_cast<SpriteDrawable*>(o)) labels.push_back(s->text);
    ASSERT_EQ(int(labels.size()), c.labels) << c.leg;
    EXPECT_EQ(labels.front(), text(tid::PLANETNAME0));
    EXPECT_EQ(labels.back(), text(tid::SOLARSYSTEM));
    const Vector3 start = scene.pointAt(scene.planetDistance[c.leg]);
    const Vector3 next = scene.pointAt(scene.planetDistance[c.leg + 1]);
    EXPECT_FLOAT_EQ(cameraX(scene), CutsceneChapterMap::cameraXFor(start.x)) << c.leg;
    Recorder r;
    runTo(&scene, r, 3.9);
    EXPECT_EQ(scene.pSpeaker->position, start) << c.leg;
    EXPECT_NEAR(scene.pSpeaker->thrust.value, 0.25f, 1e-6) << c.leg;
    runTo(&scene, r, 8.0);
    EXPECT_NEAR(scene.shipDistance.progress, 0.5f, 0.01f) << c.leg;
    EXPECT_NEAR(scene.pSpeaker->thrust.value, 1.0f, 0.01f) << c.leg;
    runTo(&scene, r, 16.5);
    EXPECT_EQ(scene.pSpeaker->position, next) << c.leg;
    EXPECT_FLOAT_EQ(cameraX(scene), CutsceneChapterMap::cameraXFor(next.x)) << c.leg;
    EXPECT_LE(std::fabs(cameraX(scene)), 800.0f);
    EXPECT_EQ(r.lines, expect({{14, NONE, "cover 1", 0}, {16, NONE, "done", 0}})) << c.leg;
  }
  EXPECT_NEAR(CutsceneChapterMap(10, false, nullptr).planetDistance[11], CutsceneChapterMap(0, false, nullptr).mapPath.totalLength, 1e-3);
  EXPECT_EQ(CutsceneChapterMap::cameraXFor(1090.6f), 800.0f);
  EXPECT_EQ(CutsceneChapterMap::cameraXFor(-813.9f), -800.0f);
  EXPECT_EQ(CutsceneChapterMap::cameraXFor(-412.7f), -412.0f);
}

// A spinning ship turns at 8 radians a second also while it rests; otherwise it faces along
// the track.
TEST_F(CutsceneTimeline, ChapterMapHeading) {
  CutsceneChapterMap spinning(5, true, nullptr);
  CutsceneChapterMap facing(5, false, nullptr);
  EXPECT_EQ(spinning.pMusic, nullptr);
  Recorder r1, r2;
  runTo(&spinning, r1, 0.5);
  runTo(&facing, r2, 0.5);
  EXPECT_NEAR(spinning.pSpeaker->heading, std::fmod(8 * 0.5, 2 * PI), 1e-3);
  float heading = 0;
  facing.pointAt(facing.planetDistance[5], &heading);
  EXPECT_NEAR(facing.pSpeaker->heading, std::fmod(heading + 2 * PI, 2 * PI), 1e-3);
}
