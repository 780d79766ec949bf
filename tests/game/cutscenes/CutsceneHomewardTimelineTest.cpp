// The way home: the return to the chickens' galaxy and the solar system: each scene's script as a
// row run by the shared drivers (CutsceneTimeline.h), and where the camera and the actors stand at
// chosen moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneSolarSystem.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"

using namespace cutscenetest;

namespace {

class HomewardTimeline : public StarfieldTimeline {};

constexpr By C = By::CAPTION, SHIP = By::SHIP;

// The chickens' plucks, one start a pair: from the tick the timer first reaches the interval,
// a tenth of a second after the stream starts, on until the scene is taken down.
bool isPluck(const std::string& noted) { return noted.ends_with(" sound viruvorPluck"); }
void returnPlucks(Cutscene& scene, const std::vector<std::string>& plucks) {
  ASSERT_FALSE(plucks.empty());
  EXPECT_EQ(plucks.front(), formatString("%.4g sound viruvorPluck", tickOf(CutsceneReturnToViruvorGalaxy::STREAM_START) + 6 * STEP));
  EXPECT_GT(std::stod(plucks.back()), CutsceneReturnToViruvorGalaxy::DONE_TIME);
  EXPECT_EQ(BasicLink::count(static_cast<CutsceneReturnToViruvorGalaxy&>(scene).puppetLayer), 2 * int(plucks.size()))
      << "a pair for each start";
}

std::vector<SceneScript> homewardScripts() {
  std::vector<SceneScript> scripts;
  // The pilot's four lines over the ship, the narration's four captions and "You were saying?",
  // none hung to the left; the chickens' plucks apart; the cover fading the current music. No
  // music of its own, no second speaker.
  scripts.push_back({.name = "ReturnToTheChickensGalaxy",
                     .make = []() -> Cutscene* { return new CutsceneReturnToViruvorGalaxy(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENERETURNTOVIRUVORGALAXY1,
                     .lines = {{5.1, SHIP, 2}, {8.1, SHIP, 3}, {11.1, SHIP, 3}, {15.1, SHIP, 3}, {19.1, C, 2},
                               {22.1, C, 3},   {26.1, C, 3},   {30.1, C, 4},    {43.1, SHIP, 3}},
                     .others = {},
                     .cover = CutsceneReturnToViruvorGalaxy::COVER_TIME,
                     .done = CutsceneReturnToViruvorGalaxy::DONE_TIME,
                     .until = 48.5,
                     .apart = isPluck,
                     .checkApart = returnPlucks});
  // The pilot's six lines over the ship, opening to its right, and the narration's three
  // captions; nothing else appears and no other sound plays. No music of its own and no second
  // speaker.
  scripts.push_back({.name = "SolarSystem",
                     .make = []() -> Cutscene* { return new CutsceneSolarSystem(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENESOLARSYSTEM1,
                     .lines = {{7.1, SHIP, 3},  {11.1, SHIP, 3}, {18.1, C, 3},    {23.1, SHIP, 2}, {27.1, SHIP, 9},
                               {37.1, C, 2},    {40.1, C, 3},    {45.1, SHIP, 2}, {48.1, C, 5}},
                     .others = {},
                     .cover = CutsceneSolarSystem::COVER_TIME,
                     .done = CutsceneSolarSystem::DONE_TIME,
                     .until = 56.5});
  return scripts;
}

using HomewardScript = ScriptOf<HomewardTimeline>;
CUTSCENE_SCRIPTS(HomewardScript, homewardScripts());

// The return's chickens, in drawing order.
std::vector<ViruvorPuppet*> chickensOf(const CutsceneReturnToViruvorGalaxy& scene) {
  std::vector<ViruvorPuppet*> out;
  for (OxaBase* o = scene.puppetLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
    out.push_back(static_cast<ViruvorPuppet*>(o));
  return out;
}

}  // namespace

// The scene back to front: the plain star field, the planet a screen right, the chickens'
// layer above it, the ship two screens left below nothing, its thrust low; the camera on the
// origin until 2.1 s. From 2.1 s to 5.1 s the ship spins in from just off the left edge,
// growing from nothing through six slowing turns, to half a screen right, the camera gliding to
// a quarter screen; from 5.1 s the camera glides on to three quarters of a screen, and the ship
// stays where the glide left it. No span writes its end value.
TEST_F(HomewardTimeline, ReturnToTheChickensGalaxySceneAndShip) {
  CutsceneReturnToViruvorGalaxy scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 4u);
  expectStarfield(layer[0], 0);
  auto* planet = at(layer, 1);
  EXPECT_EQ(planet->pSkin, skin("planets:2"));
  EXPECT_EQ(planet->position, Vector3(800, 0, 0));
  EXPECT_EQ(layer[2], scene.puppetLayer);
  EXPECT_EQ(scene.puppetLayer->getFirstChild(), nullptr);
  Spaceship360* ship = expectHeroShip(scene, layer[3], {.at = Vector3(-1600, 0, 0), .thrust = 0.25f});
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(scene.spawnInterval, 0.1);

  Recorder r;
  runTo(&scene, r, before(2.1));
  EXPECT_EQ(ship->position, Vector3(-1600, 0, 0)) << "off screen until 2.1 s";
  EXPECT_FLOAT_EQ(cameraX(scene), 0) << "the camera waits";
  runTo(&scene, r, tickOf(2.1));
  const float p0 = firstP(2.1, 5.1);
  EXPECT_NEAR(ship->position.x, -440 + 840 * easingCurve(3, p0), 1e-3);
  EXPECT_EQ(ship->position.y, 0.0f);
  EXPECT_NEAR(ship->scale.x, easeOut(p0), 1e-6);
  EXPECT_NEAR(ship->scale.y, easeOut(p0), 1e-6);
  expectHeading(ship, -12 * PI + 12 * PI * easeOut(p0), "the first of six turns");
  runTo(&scene, r, before(5.1));
  const float pl = lastP(2.1, 5.1);
  EXPECT_NEAR(ship->position.x, -440 + 840 * easingCurve(3, pl), 1e-3);
  EXPECT_LT(ship->position.x, 400.0f) << "just short of its stop";
  EXPECT_NEAR(ship->scale.x, easeOut(pl), 1e-6);
  expectHeading(ship, -12 * PI + 12 * PI * easeOut(pl), "just under facing right");
  EXPECT_NEAR(cameraX(scene), 200, 1e-3);
  const Vector3 rest = ship->position;
  runTo(&scene, r, 8.2);
  EXPECT_NEAR(cameraX(scene), 600, 1e-3);
  EXPECT_EQ(ship->position, rest) << "where the glide left it";
  runTo(&scene, r, 48.0);
  EXPECT_EQ(ship->position, rest);
  EXPECT_EQ(scene.pSpeaker, ship) << "the ship stays to the end";
  EXPECT_EQ(layerOf(scene), layer) << "the chickens go into their own layer";
}

// The stream from 35.1 s: two chickens from one point within 50 units of the planet's centre
// every 0.1 s or a little more, at most one pair a tick, the timer then back to 0; the newest
// drawn beneath the older; each flies at 1/15 to 3/4 of that a second to the ship along an
// easing-in path, growing as the square of its way, tilted by up to an eighth of a half turn,
// starting in the tick it is let out; a pluck per chicken, whose channel object is gone at
// once; none reaches the ship by the end.
TEST_F(HomewardTimeline, ReturnToTheChickensGalaxyStream) {
  CutsceneReturnToViruvorGalaxy scene;
  EXPECT_EQ(liveSoundChannels(*engine), 0);
  Recorder r;
  runTo(&scene, r, 35.0);
  EXPECT_EQ(scene.puppetLayer->getFirstChild(), nullptr) << "none before 35.1 s";
  EXPECT_EQ(scene.spawnTimer, 0.0);
  const Vector3 ship = scene.pSpeaker->position;
  // One long tick into the stream (0.35 s, over three intervals): one pair only.
  runTo(&scene, r, 35.35, 0.35);
  std::vector<ViruvorPuppet*> first = chickensOf(scene);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(scene.spawnTimer, 0.0) << "reset, not reduced by the interval";
  for (ViruvorPuppet* c : first) {
    EXPECT_EQ(c->origin, first[0]->origin) << "one point for the pair";
    EXPECT_LE(std::hypot(c->origin.x - 800, c->origin.y), 50.0f + 1e-3f);
    EXPECT_EQ(c->origin.z, 0.0f);
    expectChickenLetOut(c, ship, 0.35);
  }
  EXPECT_NE(first[0]->appearRate, first[1]->appearRate) << "each draws its own speed";
  // Then short ticks: a pair each time the timer reaches the interval, every seven ticks.
  std::vector<double> pairs;
  for (size_t had = 2; scene.time + 1e-9 < CutsceneReturnToViruvorGalaxy::DONE_TIME + STEP;) {
    runTo(&scene, r, scene.time + STEP);
    const size_t now = chickensOf(scene).size();
    if (now == had) continue;
    ASSERT_EQ(now, had + 2) << "a pair at most, at " << scene.time;
    if (pairs.empty()) {
      const std::vector<ViruvorPuppet*> two = chickensOf(scene);
      EXPECT_EQ(two[2], first[0]) << "the newest drawn beneath";
      EXPECT_EQ(two[3], first[1]);
      EXPECT_NE(two[0]->origin, first[0]->origin) << "each pair from its own point";
    }
    pairs.push_back(scene.time);
    had = now;
  }
  ASSERT_GT(pairs.size(), 100u);
  EXPECT_NEAR(pairs[0] - 35.35, 7 * STEP, 1e-6) << "0.094 s is short of the interval";
  for (size_t i = 1; i < pairs.size(); ++i) EXPECT_NEAR(pairs[i] - pairs[i - 1], 7 * STEP, 1e-6) << pairs[i];
  const size_t chickens = chickensOf(scene).size();
  EXPECT_GT(chickens, 230u) << "13 s of pairs every 7 ticks";
  EXPECT_LE(chickens, 262u);
  EXPECT_EQ(liveSoundChannels(*engine), 0) << "the plucks' channel objects are gone";
  for (ViruvorPuppet* c : first) {
    EXPECT_GT(c->appearProgress, 0.6f) << "the first ones far along";
    EXPECT_LT(c->appearProgress, 1.0f) << "none at the ship";
    const Vector3 way = blendVectorByStyle(c->origin, ship, c->appearProgress, 2);
    EXPECT_NEAR(c->base.x, way.x, 1e-2) << "steering at the ship";
  }
}

namespace {

// The solar system's ship, egg cannon and camera on its own clock, as the script gives them.
struct SolarSystemTimeline : StarfieldTimeline {
  // The ship's thrust from its start at full: down to a quarter from 4.1 s, up again from 17.1 s
  // and down from 21.1 s, each change two seconds long and starting from where it stands.
  static float shipThrust(double now) {
    if (now < tickOf(4.1)) return 1.0f;
    if (now < tickOf(17.1)) return thrust(1.0f, 0.25f, 4.1, now);
    if (now < tickOf(21.1)) return thrust(0.25f, 1.0f, 17.1, now);
    return thrust(1.0f, 0.25f, 21.1, now);
  }
  // Where the ship stands: waiting off the left, its first flight from 1.1 s, then resting just
  // short of its end until its second flight from 18.1 s, then resting just short of that.
  static Vector3 shipAt(double now) {
    const Vector3 a(-1240, 0, 0), b(200, -150, 0), c(900, -150, 0);
    if (now < tickOf(1.1)) return Vector3(-1600, 0, 0);
    if (now < tickOf(6.1)) return blendVectorByStyle(a, b, float((now - 1.1) / 5.0), 3);
    if (now < tickOf(18.1)) return blendVectorByStyle(a, b, lastP(1.1, 6.1), 3);
    if (now < tickOf(23.1)) return blendVectorByStyle(b, c, float((now - 18.1) / 5.0), 6);
    return blendVectorByStyle(b, c, lastP(18.1, 23.1), 6);
  }
  // A camera move eased by style 6 advances from the tick it is queued in, that tick included.
  static float glide(float from, float to, double cueT, double seconds, double now) {
    const float u = std::min(1.0f, float((now - tickOf(cueT) + STEP) / seconds));
    return from + (to - from) * easingCurve(6, u);
  }
  static float cameraAt(double now) {
    if (now < tickOf(1.1)) return -800;
    if (now < tickOf(15.1)) return glide(-800, 500, 1.1, 5.0, now);
    return glide(500, 1100, 15.1, 3.0, now);
  }
};

}  // namespace

// The scene back to front: the plain star field, the sun half a half screen up with its orange
// corona, the egg cannon's back and front at half size four and a half half screens right, a
// planet up and right, the ship two screens left at full thrust; the camera a screen left. From
// the first tick on the cannon drifts left on the clock, its two pictures together, and rests
// from 60 s; the ship flies in from 1.1 s and on from 18.1 s, resting between and after, no
// flight writing its end; its thrust falls, rises and falls again; the camera glides right from
// 1.1 s and on from 15.1 s.
TEST_F(SolarSystemTimeline, SolarSystemSceneShipCannonAndCamera) {
  CutsceneSolarSystem scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 6u);
  expectStarfield(layer[0], 0);
  expectSun(layer[1], {{0, 150, 0}, 1.5f, 0xFFFFFFFFu, "godcorona2:0", 2.0f, 0x80FF8000u});
  EXPECT_EQ(layer[2], scene.cannonBack);
  EXPECT_EQ(layer[3], scene.cannonFront);
  const struct {
    Renderable* r;
    const char* skin;
    Vector3 at;
    float scale;
  } pictures[] = {{scene.cannonBack, "eggCannonCutscene:0", {1800, 0, 0}, 0.5f},
                  {scene.cannonFront, "eggCannonCutscene:1", {1800, 0, 0}, 0.5f},
                  {at(layer, 4), "planets:3", {800, 150, 0}, 1.0f}};
  for (const auto& p : pictures) {
    EXPECT_EQ(p.r->pSkin, skin(p.skin)) << p.skin;
    EXPECT_EQ(p.r->position, p.at) << p.skin;
    EXPECT_EQ(p.r->scale.x, p.scale) << p.skin;
    EXPECT_EQ(p.r->scale.y, p.scale) << p.skin;
  }
  Spaceship360* ship = expectHeroShip(scene, layer[5], {.at = Vector3(-1600, 0, 0), .thrust = 1.0f, .thrustRate = 0.5f});
  ASSERT_NE(ship, nullptr);
  EXPECT_FLOAT_EQ(cameraX(scene), -800);

  // Each span from one tick before its start to one tick into it and from one tick before its
  // end to one tick after; the thrust in and after each change; the camera on its glides.
  const double moments[] = {STEP,         before(1.1),  tickOf(1.1),  2.5,          before(4.1),  tickOf(4.1),
                            5.0,          before(6.1),  tickOf(6.1),  10.0,         before(15.1), tickOf(15.1),
                            15.75,        before(17.1), tickOf(17.1), before(18.1), tickOf(18.1), 18.5,
                            20.0,         tickOf(21.1), 22.0,         before(23.1), tickOf(23.1), 30.0,
                            before(56.1), 59.0,         tickOf(60.0), 61.0};
  Recorder r;
  for (const double now : moments) {
    runTo(&scene, r, now);
    SCOPED_TRACE(now);
    const Vector3 ahead = shipAt(now);
    EXPECT_NEAR(ship->position.x, ahead.x, 1e-3);
    EXPECT_NEAR(ship->position.y, ahead.y, 1e-3);
    EXPECT_EQ(ship->position.z, 0.0f);
    EXPECT_NEAR(ship->thrust.value, shipThrust(now), 1e-5);
    EXPECT_NEAR(cameraX(scene), cameraAt(now), 1e-2);
    EXPECT_EQ(scene.camera->position.y, 0.0f);
    // The cannon is placed by the clock from the first tick: never at its built place.
    const float drift = float(std::min(1.0, now / 60.0));
    EXPECT_NEAR(scene.cannonBack->position.x, 1800 - 700 * drift, 1e-3);
    EXPECT_EQ(scene.cannonBack->position.y, 150.0f);
    EXPECT_EQ(scene.cannonFront->position, scene.cannonBack->position) << "the two halves never part";
  }
  EXPECT_LT(ship->position.x, 900.0f) << "just short of the second flight's end";
  EXPECT_EQ(scene.cannonBack->position, Vector3(1100, 150, 0)) << "at rest after its minute";
}
