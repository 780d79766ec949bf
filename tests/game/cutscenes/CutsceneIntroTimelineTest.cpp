// The new game's story, the six screens of the introduction: each scene's script as a row run by
// the shared drivers (CutsceneTimeline.h), and where the camera and the actors stand at chosen
// moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "game/cutscenes/scenery/CutPicture.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro2.h"
#include "game/cutscenes/CutsceneIntro3.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/cutscenes/CutsceneIntro5.h"
#include "game/cutscenes/CutsceneIntro6.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"

using namespace cutscenetest;

namespace {

constexpr By C = By::CAPTION, SHIP = By::SHIP, SHIP_LEFT = By::SHIP_LEFT, PARTNER = By::PARTNER;

// The plucks of the flocks closing in on the ship come about every tenth of a second: counted
// apart, from the ship's line to the cover, the timer needing seven ticks to pass 0.1 s.
bool isPluck(const std::string& noted) { return noted.ends_with(" sound viruvorPluck"); }
void intro6Plucks(Cutscene&, const std::vector<std::string>& plucks) {
  ASSERT_FALSE(plucks.empty());
  EXPECT_GT(std::stod(plucks.front()), 25.25);
  EXPECT_LT(std::stod(plucks.back()), 34.25);
  EXPECT_NEAR(double(plucks.size()), 9.0 / (7 * STEP), 1.0);
}

std::vector<SceneScript> introScripts() {
  std::vector<SceneScript> scripts;
  // Two captions, the solar system's label with its pop; the theme starts here.
  scripts.push_back({.name = "Intro1",
                     .make = []() -> Cutscene* { return new CutsceneIntro1(); },
                     .music = "musicTheme",
                     .bShip = false,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEINTRO1X1,
                     .lines = {{4.5, C, 3}, {8.5, C, 3}},
                     .others = {{9.5, NONE, "label", 6}, {9.5, NONE, "sound pop", 0}},
                     .cover = 14.5,
                     .done = 16.5,
                     .until = 17.0});
  // The narration, the hero's lines hung to its left, the stranger's out of the portal, the
  // hero's six beeps of an unanswered call; the portal and its sounds at 67.5 s, the stranger
  // at 70.5 s, the portal closing at 161.5 s. The theme of the first screen plays on.
  scripts.push_back({.name = "Intro2",
                     .make = []() -> Cutscene* { return new CutsceneIntro2(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEINTRO2X1,
                     .lines = {{1.1, C, 3},           {5.1, C, 4},           {10.1, C, 4},         {21.1, C, 4},
                               {29.0, C, 3},          {37.0, C, 5},          {45.0, SHIP_LEFT, 4}, {49.0, SHIP_LEFT, 3},
                               {52.0, SHIP_LEFT, 3},  {55.0, SHIP_LEFT, 2},  {57.0, SHIP_LEFT, 1.75},
                               {58.75, SHIP_LEFT, 1.5}, {58.75, C, 5},       {60.25, SHIP_LEFT, 1.25},
                               {80.5, PARTNER, 1},    {82.5, SHIP_LEFT, 1},  {84.5, SHIP_LEFT, 1}, {86.5, PARTNER, 3},
                               {90.5, PARTNER, 3},    {94.5, PARTNER, 3},    {98.5, PARTNER, 3},   {102.5, PARTNER, 3},
                               {106.5, PARTNER, 3},   {110.5, SHIP_LEFT, 3}, {114.5, SHIP_LEFT, 4}, {119.5, SHIP_LEFT, 3},
                               {123.5, SHIP_LEFT, 3}, {127.5, PARTNER, 1},   {129.5, SHIP_LEFT, 3}, {133.5, PARTNER, 3},
                               {137.5, SHIP_LEFT, 3}, {141.5, SHIP_LEFT, 3}, {145.5, SHIP_LEFT, 3}},
                     .others = {{61.5, NONE, "sound speechBeep", 0},
                                {62.5, NONE, "sound speechBeep", 0},
                                {63.5, NONE, "sound speechBeep", 0},
                                {64.5, NONE, "sound speechBeep", 0},
                                {65.5, NONE, "sound speechBeep", 0},
                                {66.5, NONE, "sound speechBeep", 0},
                                {67.5, NONE, "portal", 0},
                                {67.5, NONE, "sound plasmaMiss", 0},
                                {67.5, NONE, "sound portalAppear", 0},
                                {70.5, NONE, "drawable", 0},
                                {161.5, NONE, "sound portalDisappear", 0}},
                     .cover = 163.5,
                     .done = 165.5,
                     .until = 166.0});
  // Two captions over the ship's flight.
  scripts.push_back({.name = "Intro3",
                     .make = []() -> Cutscene* { return new CutsceneIntro3(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEINTRO3X1,
                     .lines = {{6.0, C, 4}, {14.0, C, 5}},
                     .others = {},
                     .cover = 20.0,
                     .done = 22.0,
                     .until = 23.0});
  // Two captions, the portal with its sounds at 25.1 s; the egg cannon's music starts here.
  scripts.push_back({.name = "Intro4",
                     .make = []() -> Cutscene* { return new CutsceneIntro4(); },
                     .music = "musicEggCannon",
                     .bShip = false,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEINTRO4X1,
                     .lines = {{1.1, C, 3}, {17.1, C, 4}},
                     .others = {{25.1, NONE, "portal", 0}, {25.1, NONE, "sound plasmaMiss", 0}, {25.1, NONE, "sound portalAppear", 0}},
                     .cover = 30.1,
                     .done = 31.1,
                     .until = 31.5});
  // The portal's hum from 0.1 s, the ship and its skid at 2.1 s, the portal closing at 5.1 s;
  // three echoes of a call at the view's right edge, hung to the left; two captions, the glow
  // and its rumble at 20.1 s, the whistle as the ship leaves. The egg cannon's music plays on.
  scripts.push_back({.name = "Intro5",
                     .make = []() -> Cutscene* { return new CutsceneIntro5(); },
                     .music = nullptr,
                     .bShip = false,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEINTRO5X1,
                     .lines = {{7.1, SHIP_LEFT, 2, NONE, UNATTACHED},
                               {10.1, SHIP_LEFT, 3, NONE, UNATTACHED},
                               {15.1, SHIP_LEFT, 3, NONE, UNATTACHED},
                               {20.1, C, 2},
                               {23.1, C, 3}},
                     .others = {{0.1, NONE, "sound plasmaMiss", 0},
                                {2.1, NONE, "drawable", 0},
                                {2.1, NONE, "sound skid", 0},
                                {5.1, NONE, "sound portalDisappear", 0},
                                {20.1, NONE, "drawable", 0},
                                {20.1, NONE, "sound rumble", 0},
                                {26.1, NONE, "sound whistle", 0}},
                     .cover = 27.1,
                     .done = 28.1,
                     .until = 28.5});
  // The egg fired at 1 s (the egg, and a burst and a flare after each of the cannon's back and
  // the egg), two splinters every tick of the quarter second it sinks from 3 s with its crack
  // and splat, the death star's blast at 9.25 s (the smoke trails, the debris, three spark
  // bursts and the flash); the captions and the ship's one line; the flocks' plucks apart.
  std::vector<Step> intro6 = {{1.0, NONE, "drawable", 0}, {1.0, NONE, "drawable", 0}, {1.0, NONE, "drawable", 0},
                              {1.0, NONE, "drawable", 0}, {1.0, NONE, "drawable", 0}, {1.0, NONE, "sound cannonFire", 0},
                              {3.0, NONE, "sound eggShellCrack", 0}, {3.0, NONE, "sound eggSplat", 0}};
  for (double t = 3.0; t < 3.25; t += STEP) intro6.push_back({t, NONE, "drawable", 0});
  for (int i = 0; i < 6; ++i) intro6.push_back({9.25, NONE, "drawable", 0});
  intro6.push_back({9.25, NONE, "sound explosionBoss", 0});
  intro6.push_back({9.25, NONE, "sound explosionMetalLarge", 0});
  scripts.push_back({.name = "Intro6",
                     .make = []() -> Cutscene* { return new CutsceneIntro6(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEINTRO6X1,
                     .lines = {{5.25, C, 3}, {10.25, C, 3}, {15.25, C, 3}, {19.25, C, 3}, {25.25, SHIP, 3}, {28.25, C, 3}},
                     .others = intro6,
                     .cover = 33.25,
                     .done = 35.25,
                     .until = 35.5,
                     .apart = isPluck,
                     .checkApart = intro6Plucks});
  return scripts;
}

using IntroScript = ScriptOf<CutsceneTimeline>;
CUTSCENE_SCRIPTS(IntroScript, introScripts());

}  // namespace


TEST_F(CutsceneTimeline, Intro1LabelStandsAboveTheViewsBottomLeft) {
  CutsceneIntro1 scene;
  Recorder r;
  runTo(&scene, r, 10.0);
  auto* label = dynamic_cast<SpeechBubble*>(scene.pSpriteLayer->getLastChild());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->position, Vector3(-1062, -157, 0));
  EXPECT_EQ(label->textColour, 0xFFBF80FFu);
  runTo(&scene, r, 15.5 + 2 * STEP);
  EXPECT_EQ(dynamic_cast<SpeechBubble*>(scene.pSpriteLayer->getLastChild()), nullptr);  // gone after its 6 s
  runTo(&scene, r, 17.0);
  // The camera never leaves the view one screen left of the galaxy's centre.
  EXPECT_FLOAT_EQ(cameraX(scene), -800.0f);
}

TEST_F(CutsceneTimeline, Intro2CameraAndShips) {
  CutsceneIntro2 scene;
  auto* hero = dynamic_cast<Spaceship360*>(scene.pSpeaker);
  ASSERT_NE(hero, nullptr);
  // The Sun, the hero over it, the Earth nearer the camera rising from the bottom edge, and
  // the burger two and a quarter half-screens to the right (no star field without the menus).
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 4u);
  EXPECT_NE(dynamic_cast<Sun*>(layer[0]), nullptr);
  EXPECT_EQ(layer[1], hero);
  EXPECT_EQ(static_cast<Renderable*>(layer[2])->position, Vector3(0, -229, -100));
  ASSERT_NE(dynamic_cast<SpaceBurger*>(layer[3]), nullptr);
  EXPECT_EQ(static_cast<Renderable*>(layer[3])->position, Vector3(900, 0, 0));
  EXPECT_FLOAT_EQ(cameraX(scene), -800);
  Recorder r;
  struct Moment {
    double t;
    float cameraX;
  };
  // Each pan ends on its target, the later ones starting where the earlier left the camera.
  for (const Moment m : {Moment{46, 800}, {66, 1600}, {81, 900}, {156, 1800}}) {
    runTo(&scene, r, m.t);
    EXPECT_NEAR(cameraX(scene), m.cameraX, 1e-3) << "at " << m.t;
    if (m.t == 46) {
      // Parked a fraction short of the end of its first flight, thrust lowered at 40 s.
      EXPECT_NEAR(hero->position.x, 725, 0.05);
      EXPECT_LT(hero->position.x, 725);
      EXPECT_FLOAT_EQ(hero->position.y, -50);
      EXPECT_FLOAT_EQ(hero->thrust.value, 0.25f);
    }
    if (m.t == 81) {
      auto* stranger = dynamic_cast<SpaceshipHensolo360*>(scene.pSpeakerAlt);
      ASSERT_NE(stranger, nullptr);
      EXPECT_NEAR(stranger->position.x, 1100, 1.0);
      EXPECT_NEAR(stranger->heading, PI, 0.01);  // turned towards the hero
      EXPECT_NEAR(stranger->scale.x, 1.0f, 1e-3);
      EXPECT_FLOAT_EQ(stranger->thrust.value, 0.25f);
    }
  }
  // Both ships spin into the portal, shrinking, and are gone; the portal closes.
  runTo(&scene, r, 158.5);
  ASSERT_NE(scene.pSpeakerAlt, nullptr);
  EXPECT_NEAR(scene.pSpeakerAlt->scale.x, 0.25f, 1e-3);  // (1 - q)^2 half way
  EXPECT_NEAR(scene.pSpeakerAlt->heading, PI, 1e-3);    // 3 pi of its two turns, kept in one
  // Its flight ended a tick short of the portal's centre, eased in.
  EXPECT_NEAR(scene.pSpeakerAlt->position.x, 1800, 5);
  EXPECT_LT(scene.pSpeakerAlt->position.x, 1800);
  runTo(&scene, r, 159.5 + STEP);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  ASSERT_NE(scene.pSpeaker, nullptr);
  runTo(&scene, r, 160.5);
  EXPECT_NEAR(scene.pSpeaker->scale.x, 0.25f, 1e-3);
  EXPECT_NEAR(scene.pSpeaker->position.x, 1800, 5);
  EXPECT_LT(scene.pSpeaker->position.x, 1800);
  // Throttling back from 1 to 0.25 over two seconds at its rate of 0.5: half way.
  EXPECT_FLOAT_EQ(scene.pSpeaker->thrust.to, 0.25f);
  EXPECT_NEAR(scene.pSpeaker->thrust.value, 0.625f, 0.01f);
  runTo(&scene, r, 161.5 + STEP);
  EXPECT_EQ(scene.pSpeaker, nullptr);
  ASSERT_NE(scene.portal, nullptr);
  EXPECT_EQ(scene.portal->state, Portal::CLOSING);
  // Made behind the ships and the Earth: just after the star field and the Sun.
  EXPECT_EQ(BasicLink::count(scene.pSpriteLayer), 4);
  runTo(&scene, r, 164.0);
  EXPECT_FLOAT_EQ(scene.portal->scale.x, 0.0f);
}

TEST_F(CutsceneTimeline, Intro3FlightFollowsTheClockAlone) {
  struct Moment {
    double t;
    float x, y, scale;
  };
  // Waiting at the course's end before 3 s, full size half way at 8 s, at its start from 13 s.
  const Moment moments[] = {{2.0, -1046.875f, -156.25f, 0.25f}, {8.0, NAN, NAN, 1.0f}, {14.0, 400.0f, 137.5f, 0.25f}};
  for (double step : {STEP, 0.25}) {
    CutsceneIntro3 scene;
    ASSERT_EQ(scene.flightPath.segmentCount(), CutsceneIntro3::PATH_POINTS - 1);
    Recorder r;
    for (const Moment& m : moments) {
      runTo(&scene, r, m.t, step);
      CutsceneShip* ship = scene.pSpeaker;
      ASSERT_NE(ship, nullptr);
      if (!std::isnan(m.x)) {
        EXPECT_NEAR(ship->position.x, m.x, 1e-3) << m.t << " in steps of " << step;
        EXPECT_NEAR(ship->position.y, m.y, 1e-3) << m.t << " in steps of " << step;
      }
      EXPECT_NEAR(ship->scale.x, m.scale, 1e-5) << m.t;
      // Four radians a second, kept within one turn.
      EXPECT_NEAR(ship->heading, std::fmod(4.0 * m.t, 2 * std::numbers::pi), 1e-4) << m.t;
    }
  }
  // The camera ends on the ship's course, half a screen right.
  CutsceneIntro3 scene;
  Recorder r;
  runTo(&scene, r, 23.0);
  EXPECT_NEAR(cameraX(scene), 400.0f, 1e-3);
}

TEST_F(CutsceneTimeline, Intro4SceneAndGlide) {
  CutsceneIntro4 scene;
  // Two suns, the death star, the near planet, 75 chickens, the cannon's two pictures, 100
  // chickens: the second flock over the cannon, the first under it.
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 2u + 1 + 1 + 75 + 2 + 100);
  auto* planet = static_cast<Renderable*>(layer[3]);
  EXPECT_NEAR(planet->position.x, -613.333f, 1e-3);
  EXPECT_NEAR(planet->position.y, -168.75f, 1e-3);
  EXPECT_EQ(planet->scale, Vector3(-0.75f, 0.75f, 0.75f));
  struct Flock {
    size_t first, count;
    float cx, cy, rMin, rMax, sMin, sMax;
  };
  for (const Flock f : {Flock{4, 75, 1550, 200, 20, 200, 0.4f, 0.8f}, Flock{81, 100, 1950, 100, 25, 250, 0.7f, 1.0f}}) {
    for (size_t i = f.first; i < f.first + f.count; ++i) {
      auto* chicken = dynamic_cast<ViruvorPuppet*>(layer[i]);
      ASSERT_NE(chicken, nullptr) << i;
      const float R = std::hypot(chicken->origin.x - f.cx, chicken->origin.y - f.cy);
      EXPECT_GE(R, f.rMin - 1e-3f);
      EXPECT_LE(R, f.rMax + 1e-3f);
      EXPECT_GE(chicken->scale.x, f.sMin);
      EXPECT_LT(chicken->scale.x, f.sMax);
      EXPECT_LE(std::fabs(chicken->rotation.z), PI / 8);
    }
  }
  Recorder r;
  runTo(&scene, r, 20.2);
  EXPECT_NEAR(cameraX(scene), 1600.0f, 1e-3);
  runTo(&scene, r, 26.1);
  ASSERT_NE(scene.portal, nullptr);
  EXPECT_NEAR(scene.portal->scale.x, 0.25f, 0.01f);  // half way open
  EXPECT_EQ(scene.portal->position, Vector3(1550, 0, 0));
}

// The ship spins out of the open portal into the cannon and stops just short of its mouth; the
// glow lies between the cannon's back and the ship; the ship leaves to the left from 26.1 s.
TEST_F(CutsceneTimeline, Intro5ShipAndCannon) {
  CutsceneIntro5 scene;
  ASSERT_NE(scene.portal, nullptr);
  EXPECT_EQ(scene.portal->state, Portal::OPEN);
  EXPECT_EQ(scene.portal->position, Vector3(-200, 0, 0));
  EXPECT_EQ(scene.cannonBack->position, Vector3(290, 0, 0));
  Recorder r;
  runTo(&scene, r, 2.1 + STEP);
  ASSERT_NE(scene.pSpeaker, nullptr);
  EXPECT_EQ(scene.pSpeaker->next, scene.cannonFront);  // drawn inside the barrel
  EXPECT_LT(scene.pSpeaker->scale.x, 0.05f);
  runTo(&scene, r, 6.0);
  EXPECT_EQ(scene.portal->state, Portal::CLOSING);
  EXPECT_GT(scene.pSpeaker->position.x, 399.9f);
  EXPECT_LT(scene.pSpeaker->position.x, 400.0f);
  EXPECT_LT(scene.pSpeaker->scale.x, 1.0f);
  EXPECT_NEAR(scene.pSpeaker->scale.x, 1.0f, 1e-3);
  runTo(&scene, r, 20.5);
  EXPECT_NE(dynamic_cast<EnergyPullEffect*>(scene.cannonBack->next), nullptr);
  runTo(&scene, r, 26.6);
  EXPECT_EQ(scene.pSpeaker->scale.x, 1.0f);
  const float u = float(scene.time) - 26.1f;  // the last tick passed 26.6 s
  EXPECT_NEAR(scene.pSpeaker->position.x, 400 - 900 * u, 1e-3);
  EXPECT_NEAR(scene.pSpeaker->position.y, -50 * u, 1e-3);
}

// The shaking grows from nothing at 20.1 s to 3 units at 28.1 s (2.625 as the screen starts to
// darken); where the phase is a quarter the cannon stands A units right of its place.
TEST_F(CutsceneTimeline, Intro5CannonShake) {
  EXPECT_EQ(CutsceneIntro5::shakeOffset(20.1), Vector3(0, 0, 0));
  // Whole turns of 2 pi t, plus the quarter.
  for (double k : {130.0, 160.0, 170.0}) {
    const double t = (k + 0.25) / (2 * std::numbers::pi);
    const float A = 3.0f * std::clamp(float((t - 20.1) / 8.0), 0.0f, 1.0f);
    const Vector3 d = CutsceneIntro5::shakeOffset(t);
    EXPECT_NEAR(d.x, A, 0.05f) << t;
    EXPECT_NEAR(d.y, 0.0f, 0.05f) << t;
  }
  for (double t = 20.1; t < 28.1; t += 0.37) {
    const float A = 3.0f * float((t - 20.1) / 8.0);
    const Vector3 d = CutsceneIntro5::shakeOffset(t);
    EXPECT_LE(std::fabs(d.x), A + 1e-4f) << t;
    EXPECT_LE(std::fabs(d.y), A + 1e-4f) << t;
  }
  EXPECT_NEAR(3.0f * float((27.1 - 20.1) / 8.0), 2.625f, 1e-6);
}

// The egg flies from the barrel to the death star, sinks in while the splat spreads and is
// hidden at 3.25 s; the death star is gone a second after it blew up; the flocks pull towards
// the ship by their speed factors while the cannon drifts right, all from their home places.
TEST_F(CutsceneTimeline, Intro6EggDeathStarAndFlocks) {
  CutsceneIntro6 scene;
  EXPECT_EQ(BasicLink::count(scene.flockA), CutsceneIntro6::FIRST_FLOCK);
  EXPECT_EQ(BasicLink::count(scene.flockB), CutsceneIntro6::SECOND_FLOCK);
  EXPECT_FLOAT_EQ(cameraX(scene), 1600.0f);
  EXPECT_EQ(scene.splat->progress, 0.0f);
  Recorder r;
  runTo(&scene, r, 2.0);
  ASSERT_NE(scene.egg, nullptr);
  EXPECT_EQ(scene.egg->progress, 1.0f);
  EXPECT_NEAR(scene.egg->position.x, 1800 - 1280 * 0.5f, 15.0f);
  runTo(&scene, r, 3.125);
  EXPECT_NEAR(scene.egg->progress, 0.5f, 0.07f);
  EXPECT_NEAR(scene.splat->progress + scene.egg->progress, 1.0f, 1e-5);
  runTo(&scene, r, 3.5);
  EXPECT_EQ(scene.egg->progress, 0.0f);
  EXPECT_EQ(scene.splat->progress, 1.0f);
  EXPECT_GT(scene.egg->position.x, 360.0f);
  EXPECT_LT(scene.egg->position.x, 371.0f);
  runTo(&scene, r, 10.0);
  EXPECT_NE(scene.deathStar, nullptr);
  runTo(&scene, r, 10.5);
  EXPECT_EQ(scene.deathStar, nullptr);
  EXPECT_EQ(scene.splat->progress, 0.0f);
  runTo(&scene, r, 26.0);
  EXPECT_EQ(scene.pSpeaker->position, Vector3(1300, -75, 0));
  runTo(&scene, r, 35.0);
  EXPECT_NEAR(cameraX(scene), 1600.0f, 1e-3);
  const Vector3 ship = scene.pSpeaker->position;
  auto share = [&](ViruvorPuppet* c) { return (c->base.x - c->origin.x) / (ship.x - c->origin.x); };
  for (auto* c : children<ViruvorPuppet>(scene.flockB)) EXPECT_NEAR(share(c), 0.36f, 0.01f);
  size_t i = 0;
  for (auto* c : children<ViruvorPuppet>(scene.flockA)) {
    const float u = 0.6f * scene.speedA[i++];
    EXPECT_NEAR(share(c), u * u, 0.015f);
    EXPECT_GE(scene.speedA[i - 1], 0.75f);
    EXPECT_LT(scene.speedA[i - 1], 1.25f);
  }
  EXPECT_NEAR(scene.cannonBack->position.x, 1800 + 600 * 0.36f, 2.0f);
  EXPECT_EQ(scene.cannonFront->position, scene.cannonBack->position);
}
