// The supernova and the escape from it: each scene's script as a row run by the shared drivers
// (CutsceneTimeline.h), and where the camera and the actors stand at chosen moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/cutscenes/scenery/LightShard.h"
#include "game/cutscenes/scenery/SupernovaPlanet.h"
#include "game/core/GameRules.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "engine/core/RemoteCallRole.h"

using namespace cutscenetest;

namespace {

class SupernovaTimeline : public StarfieldTimeline {};

constexpr By C = By::CAPTION, SHIP = By::SHIP;

// The star's pulses, each a blast of its own, from 22.1 s to the explosion: counted apart from
// the record, by the pulses test.
bool isPulse(const std::string& noted) {
  return std::stod(noted) >= CutsceneSupernova::PULSES_TIME && noted.ends_with(" sound supernovaBlast");
}

std::vector<SceneScript> supernovaScripts() {
  std::vector<SceneScript> scripts;
  // The red portal's arrival, the first blast at 11.1 s, the 24 lines (the ship's opening to
  // its right, the narration's as captions), the explosion's three rings, flash and blast; no
  // music and no speaker of its own before the arrival.
  std::vector<Step> supernova = portalArrivalSteps();
  supernova.push_back({11.1, NONE, "sound supernovaBlast", 0});
  for (int i = 0; i < 4; ++i) supernova.push_back({CutsceneSupernova::EXPLOSION_TIME, NONE, "drawable", 0});
  supernova.push_back({CutsceneSupernova::EXPLOSION_TIME, NONE, "sound explosionBoss", 0});
  scripts.push_back({.name = "Supernova",
                     .make = []() -> Cutscene* { return new CutsceneSupernova(); },
                     .music = nullptr,
                     .bShip = false,
                     .bPartner = false,
                     .firstText = tid::CUTSCENESUPERNOVA1,
                     .lines = {{8.1, SHIP, 2},  {13.1, SHIP, 2}, {19.1, C, 3},    {27.1, C, 3},  {35.1, SHIP, 2}, {39.1, SHIP, 3},
                               {43.1, C, 3},    {47.1, C, 3},    {51.1, C, 3},    {55.1, SHIP, 3}, {59.1, SHIP, 4}, {64.1, SHIP, 3},
                               {68.1, C, 3},    {72.1, C, 4},    {77.1, C, 3},    {81.1, C, 3},  {85.1, C, 3},    {89.1, SHIP, 3},
                               {93.1, C, 3},    {97.1, C, 3},    {101.1, C, 3},   {105.1, C, 2}, {108.1, C, 2},   {112.1, C, 3}},
                     .others = supernova,
                     .cover = CutsceneSupernova::COVER_TIME,
                     .done = CutsceneSupernova::DONE_TIME,
                     .until = 116.5,
                     .apart = isPulse});
  // The escape: the engine's roar at 0.1 s, the scream over the ship at 2.1 s, the rumble as
  // the ship is pulled in at 6.1 s. The scene brings the theme and has no second speaker.
  scripts.push_back({.name = "SupernovaEscape",
                     .make = []() -> Cutscene* { return new CutsceneSupernovaEnd(); },
                     .music = "musicTheme",
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENESUPERNOVAEND1,
                     .lines = {{2.1, SHIP, 2}},
                     .others = {{0.1, NONE, "sound hyperspaceEngine", 0}, {6.1, NONE, "sound rumble", 0}},
                     .cover = CutsceneSupernovaEnd::COVER_TIME,
                     .done = CutsceneSupernovaEnd::DONE_TIME,
                     .until = 13.5});
  return scripts;
}

using SupernovaScript = ScriptOf<SupernovaTimeline>;
CUTSCENE_SCRIPTS(SupernovaScript, supernovaScripts());

// What a shake of the game's view asked for.
struct ViewShake {
  float strength, seconds;
};
struct ShakeRecordingRules : GameRules {
  int32_t getDifficulty() override { return 0; }
  EdgeRect getPlayfieldRect() override { return {-400, 300, 400, -300}; }
  OxaBase* getEnemySpheres() override { return &spheres; }
  OxaBase* getPlayerSpheres() override { return &spheres; }
  void shakeView(float strength, float seconds) override { shakes.push_back({strength, seconds}); }
  OxaBase spheres;
  std::vector<ViewShake> shakes;
};
struct ClientRole : RemoteCallRole {
  bool isServer() const override { return false; }
  void queueRPC(RPC*) override {}
  void unregisterObject(OxaBase*) override {}
  void seedRandom(uint32_t) override {}
  OxaBase* findObject(uint32_t) override { return nullptr; }
};

}  // namespace

// The star's pulses, each a blast of its own, come a second after 22.1 s and then at the
// intervals they draw, 0.75 s to 2 s apart until the countdown, which carries on from the last
// interval, and shrinks them to a tenth of a second from 111.1 s; none comes after the
// explosion. The tests accept a tick either way.
TEST_F(SupernovaTimeline, SupernovaPulses) {
  CutsceneSupernova scene;
  Recorder r;
  // A pulse resets the timer in its tick.
  std::vector<double> pulses;
  while (scene.time + 1e-9 < 116.5) {
    runTo(&scene, r, scene.time + STEP);
    if (scene.time >= CutsceneSupernova::PULSES_TIME && scene.time < CutsceneSupernova::EXPLOSION_TIME &&
        scene.pulseTimer == 0)
      pulses.push_back(scene.time);
  }
  // One blast for each pulse.
  EXPECT_EQ(size_t(std::count_if(r.lines.begin(), r.lines.end(), isPulse)), pulses.size());

  ASSERT_GE(pulses.size(), 2u);
  EXPECT_NEAR(pulses.front(), CutsceneSupernova::PULSES_TIME + 1.0, 1.5 * STEP) << "the first interval is a second";
  EXPECT_LT(pulses.back(), CutsceneSupernova::EXPLOSION_TIME);
  size_t calm = 0, late = 0;
  std::set<double> calmGaps;
  for (size_t i = 1; i < pulses.size(); ++i) {
    const double gap = pulses[i] - pulses[i - 1];
    if (pulses[i] < CutsceneSupernova::COUNTDOWN_TIME) {
      ++calm;
      calmGaps.insert(gap);
      EXPECT_GE(gap, 0.75 - STEP) << "at " << pulses[i];
      EXPECT_LE(gap, 2.0 + STEP) << "at " << pulses[i];
    } else if (pulses[i - 1] >= CutsceneSupernova::COUNTDOWN_TIME) {
      EXPECT_LE(gap, 1.0 + STEP) << "the countdown's intervals, at " << pulses[i];
      if (pulses[i - 1] >= 111.1) {
        ++late;
        EXPECT_NEAR(gap, 0.1, STEP) << "the shortest interval, at " << pulses[i];
      }
    } else {
      EXPECT_LE(gap, 2.0 + STEP) << "the last calm interval runs out first";
    }
  }
  EXPECT_GE(calm, 38u) << "79 s of intervals of at most 2 s";
  EXPECT_LE(calm, 106u) << "and of at least 0.75 s";
  EXPECT_GT(calmGaps.size(), 3u) << "the intervals are drawn";
  EXPECT_GE(late, 5u) << "a pulse every tenth of a second at the end";
}

// The scene and its motions: the red star field and the star five screens right, the camera on
// the origin. The red portal opens there at 1.1 s, mirrored; the ship comes out of it at 3.1 s,
// already at its blended place, growing from nothing through six slowing turns to a stop one
// screen right while the camera follows; the portal closes at 6.1 s. The camera looks at the
// star from 16.1 s, comes back from 31.1 s and looks again from 101.1 s. The first blast and
// each pulse tremble the picture: the calm pulses with rays of 1.7, the last ones with rays of
// 8 every tenth of a second. At 112.1 s the star explodes: three rings and the flash at the star.
TEST_F(SupernovaTimeline, SupernovaSceneShipAndStar) {
  CutsceneSupernova scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 2u);
  expectStarfield(layer[0], 1);
  auto* star = dynamic_cast<SupernovaPlanet*>(layer[1]);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(scene.supernovaPlanet, star);
  EXPECT_EQ(star->position, Vector3(4000, 0, 0));
  EXPECT_FLOAT_EQ(cameraX(scene), 0);

  Recorder r;
  runTo(&scene, r, tickOf(1.1));
  Portal* portal = scene.portal;
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(layerOf(scene).back(), portal);
  EXPECT_EQ(portal->position, Vector3(0, 0, 0));
  EXPECT_EQ(portal->size, 2.0f);
  EXPECT_EQ(portal->color, 0xFFCC0000u);
  EXPECT_TRUE(portal->bFlipped);
  EXPECT_EQ(portal->state, Portal::OPENING);
  runTo(&scene, r, tickOf(3.1));
  auto* ship = dynamic_cast<Spaceship360*>(scene.pSpeaker);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(layerOf(scene).back(), ship);
  const float p0 = firstP(3.1, 6.1);
  EXPECT_NEAR(ship->position.x, 800 * easingCurve(3, p0), 1e-3) << "at its blended place in its first frame";
  EXPECT_NEAR(ship->scale.x, easeOut(p0), 1e-6);
  EXPECT_NEAR(ship->scale.y, easeOut(p0), 1e-6);
  expectHeading(ship, -12 * PI + 12 * PI * easeOut(p0), "the first of six turns");
  EXPECT_EQ(ship->thrust.value, 0.25f);
  runTo(&scene, r, before(6.1));
  EXPECT_FLOAT_EQ(portal->scale.x, 2.0f) << "open at full size after its two seconds";
  runTo(&scene, r, tickOf(6.1));
  EXPECT_EQ(portal->state, Portal::CLOSING);
  const float pl = lastP(3.1, 6.1);
  EXPECT_NEAR(ship->position.x, 800 * easingCurve(3, pl), 1e-3);
  EXPECT_LT(ship->position.x, 800.0f) << "just short of its stop";
  EXPECT_NEAR(ship->scale.x, easeOut(pl), 1e-6);
  expectHeading(ship, -12 * PI + 12 * PI * easeOut(pl), "just under facing right");
  EXPECT_NEAR(cameraX(scene), 800, 1e-3);

  runTo(&scene, r, tickOf(11.1));
  EXPECT_DOUBLE_EQ(scene.smoothCamera()->shakeStrength, 0.1);
  EXPECT_DOUBLE_EQ(scene.smoothCamera()->shakeDuration, 2.0);
  runTo(&scene, r, 19.2);
  EXPECT_NEAR(cameraX(scene), 4000, 1e-3) << "the star in the middle of the view";
  EXPECT_EQ(BasicLink::count(star), 1) << "its glow only: no pulse yet";
  // The first pulse, a second into the calm ones.
  runTo(&scene, r, tickOf(CutsceneSupernova::PULSES_TIME) + 63 * STEP);
  EXPECT_EQ(scene.pulseTimer, 0.0);
  EXPECT_GE(scene.pulseInterval, 0.75);
  EXPECT_LE(scene.pulseInterval, 2.0);
  EXPECT_DOUBLE_EQ(scene.smoothCamera()->shakeStrength, 0.019);
  EXPECT_DOUBLE_EQ(scene.smoothCamera()->shakeDuration, scene.pulseInterval);
  auto* ray = dynamic_cast<LightShard*>(star->getLastChild());
  ASSERT_NE(ray, nullptr);
  EXPECT_FLOAT_EQ(ray->size, 1.7f);
  EXPECT_EQ(ray->position, star->position);
  runTo(&scene, r, 34.2);
  EXPECT_NEAR(cameraX(scene), 800, 1e-3) << "back on the ship";
  EXPECT_NEAR(ship->position.x, 800 * easingCurve(3, pl), 1e-3) << "where the glide left it";
  runTo(&scene, r, 104.2);
  EXPECT_NEAR(cameraX(scene), 4000, 1e-3);
  // A pulse of the last second: the strongest, shortest ones.
  runTo(&scene, r, 111.2);
  while (scene.pulseTimer != 0 && scene.time < 112.0) runTo(&scene, r, scene.time + STEP);
  ASSERT_LT(scene.time, 112.0);
  EXPECT_NEAR(scene.pulseInterval, 0.1, 1e-9);
  EXPECT_NEAR(scene.smoothCamera()->shakeStrength, 0.1, 1e-9);
  EXPECT_NEAR(scene.smoothCamera()->shakeDuration, 0.1, 1e-9);
  ray = dynamic_cast<LightShard*>(star->getLastChild());
  ASSERT_NE(ray, nullptr);
  EXPECT_FLOAT_EQ(ray->size, 8.0f);

  const size_t earlier = layerOf(scene).size();
  runTo(&scene, r, tickOf(CutsceneSupernova::EXPLOSION_TIME));
  const std::vector<OxaBase*> after = layerOf(scene);
  ASSERT_EQ(after.size(), earlier + 4);
  struct RingRow {
    uint32_t colour;
    double rate;
  };
  const RingRow rings[] = {{0xFFFF8000u, 1.0}, {0xFFFFCC00u, 0.8}, {0xFFFFFFFFu, 0.6}};
  for (size_t i = 0; i < 3; ++i) {
    auto* ring = dynamic_cast<ExplosionRing*>(after[earlier + i]);
    ASSERT_NE(ring, nullptr) << i;
    EXPECT_EQ(ring->position, Vector3(4000, 0, 0)) << i;
    EXPECT_EQ(ring->radius, 1200.0f) << i;
    EXPECT_EQ(ring->holeFraction, 0.25) << i;
    EXPECT_EQ(ring->color & 0xFFFFFFu, rings[i].colour & 0xFFFFFFu) << i << ": its alpha fades from the start";
    EXPECT_EQ(ring->rate, rings[i].rate) << i;
  }
  auto* flash = dynamic_cast<FlareSprite*>(after[earlier + 3]);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->pSkin, skin("flareBig:0"));
  EXPECT_EQ(flash->position, Vector3(4000, 0, 0));
  EXPECT_EQ(flash->color, 0xFFFFFFFFu);
  EXPECT_EQ(flash->startScale, 16.0f);
  EXPECT_EQ(flash->rate, 0.1);
  runTo(&scene, r, 116.0);
  EXPECT_NE(std::find(layerOf(scene).begin(), layerOf(scene).end(), flash), layerOf(scene).end())
      << "the flash is still there at the end";
}

// The explosion shakes the game's own view once, 0.12 for 2.5 s, through the rules of the game
// that runs; without a role or a game running there is nothing to shake, and the scene plays
// on to its end.
TEST_F(SupernovaTimeline, SupernovaShakesTheGameViewOnlyWhenAGameRuns) {
  struct Case {
    const char* name;
    bool bRole, bRules;
  };
  for (const Case c : {Case{"no role", false, false}, {"a role without a game", true, false}, {"a game", true, true}}) {
    ClientRole role;
    ShakeRecordingRules rules;
    if (c.bRole) THEROLE = &role;
    if (c.bRules) GameRules::enter(&role, &rules);
    CutsceneSupernova scene;
    Recorder r;
    runTo(&scene, r, 112.0, 0.25);
    runTo(&scene, r, before(CutsceneSupernova::EXPLOSION_TIME));
    EXPECT_TRUE(rules.shakes.empty()) << c.name << ": not before the explosion";
    runTo(&scene, r, CutsceneSupernova::DONE_TIME + STEP);
    EXPECT_TRUE(scene.bDone) << c.name;
    if (c.bRules) {
      ASSERT_EQ(rules.shakes.size(), 1u) << c.name;
      EXPECT_EQ(rules.shakes[0].strength, 0.12f);
      EXPECT_EQ(rules.shakes[0].seconds, 2.5f);
      GameRules::leave(&role, &rules);
    } else {
      EXPECT_TRUE(rules.shakes.empty()) << c.name;
    }
    THEROLE = nullptr;
  }
}

// The scene back to front: the red star field, the black swirl four screens right, the ship two
// screens left with its flame ten times its length. The flame holds until 3.1 s and is back to
// its length 2 s later; the ship crosses to the swirl at constant speed from 0.1 s to 8.1 s as
// the camera glides there by 8 s, shrinks in ever faster turns from 6.1 s, moving on until 8.1
// s and then in place, and is gone at 9.1 s, once; the swirl stays to the end.
TEST_F(SupernovaTimeline, SupernovaEscapeSceneAndShip) {
  CutsceneSupernovaEnd scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 3u);
  expectStarfield(layer[0], 1);
  auto* swirl = dynamic_cast<EnergyPullEffect*>(layer[1]);
  ASSERT_NO_FATAL_FAILURE(expectBlackPull(swirl, Vector3(3200, 0, 0)));
  Spaceship360* ship = expectHeroShip(scene, layer[2], {.at = Vector3(-1600, 0, 0), .thrust = 10.0f, .thrustRate = 0.5f});
  ASSERT_NE(ship, nullptr);
  EXPECT_FLOAT_EQ(cameraX(scene), 0);

  Recorder r;
  runTo(&scene, r, before(0.1));
  EXPECT_EQ(ship->position, Vector3(-1600, 0, 0)) << "off screen until 0.1 s";
  EXPECT_GT(cameraX(scene), 0.0f) << "the glide runs from the first tick";
  runTo(&scene, r, tickOf(0.1));
  EXPECT_NEAR(ship->position.x, -400 + 3600 * firstP(0.1, 8.1), 1e-3);
  runTo(&scene, r, before(CutsceneSupernovaEnd::CALM_TIME));
  EXPECT_EQ(ship->thrust.value, 10.0f) << "roaring until 3.1 s";
  runTo(&scene, r, 4.1);
  EXPECT_NEAR(ship->thrust.value, thrust(10, 1, CutsceneSupernovaEnd::CALM_TIME, 4.1), 1e-4) << "half way back";
  runTo(&scene, r, before(6.1));
  EXPECT_EQ(ship->thrust.value, 1.0f) << "its usual flame after 2 s";
  EXPECT_EQ(ship->scale.x, 1.0f) << "full size until 6.1 s";
  EXPECT_EQ(ship->heading, 0.0f);
  runTo(&scene, r, 7.0);
  const float p7 = Cutscene::progress(scene.time, 6.1, 9.1);
  EXPECT_NEAR(ship->position.x, -400 + 3600 * Cutscene::progress(scene.time, 0.1, 8.1), 1e-2) << "it keeps moving";
  EXPECT_NEAR(ship->scale.x, 1 - p7 * p7, 1e-6);
  EXPECT_NEAR(ship->scale.y, 1 - p7 * p7, 1e-6);
  expectHeading(ship, -12 * PI * p7 * p7, "turning clockwise");
  runTo(&scene, r, 8.5);
  EXPECT_NEAR(ship->position.x, -400 + 3600 * lastP(0.1, 8.1), 1e-2) << "in place at the swirl";
  EXPECT_NEAR(cameraX(scene), 3200, 1e-3);
  runTo(&scene, r, before(CutsceneSupernovaEnd::GONE_TIME));
  const float pl = lastP(6.1, 9.1);
  EXPECT_NEAR(ship->scale.x, 1 - pl * pl, 1e-6);
  EXPECT_GT(ship->scale.x, 0.0f) << "just above nothing";
  runTo(&scene, r, tickOf(CutsceneSupernovaEnd::GONE_TIME));
  EXPECT_EQ(scene.pSpeaker, nullptr);
  EXPECT_EQ(layerOf(scene), (std::vector<OxaBase*>{layer[0], swirl})) << "the ship is gone";
  runTo(&scene, r, 13.5);
  EXPECT_EQ(layerOf(scene), (std::vector<OxaBase*>{layer[0], swirl})) << "the swirl to the end";
  EXPECT_FLOAT_EQ(swirl->scale.x, 6.0f);
}
