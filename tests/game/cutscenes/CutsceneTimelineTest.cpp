// Each story screen's script on its own clock: what appears, is said and played, and when the
// screen covers itself and ends, as one table per screen; and where the camera and the actors
// stand at chosen moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/media/SmoothCamera.h"
#include "engine/core/Easing.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/cutscenes/CutsceneEndDroid.h"
#include "game/cutscenes/CutsceneEnterBlackHole.h"
#include "game/cutscenes/CutsceneExitBlackHole.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro2.h"
#include "game/cutscenes/CutsceneIntro3.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/cutscenes/CutsceneIntro5.h"
#include "game/cutscenes/CutsceneIntro6.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneMilkyWay.h"
#include "game/cutscenes/CutsceneMilkyWayIntro.h"
#include "game/cutscenes/PortalArrival.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"
#include "game/cutscenes/CutsceneSolarSystem.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"
#include "game/cutscenes/CutsceneTheEnd.h"
#include "game/cutscenes/CutsceneWingman.h"
#include "game/cutscenes/CutsceneWin1.h"
#include "game/cutscenes/CutsceneWin2.h"
#include "game/effects/AnimatedParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SparkParticle.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/media/TextRun.h"
#include "engine/core/WrappedText.h"
#include "game/cutscenes/scenery/CutPicture.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/cutscenes/actors/DroidCutscene.h"
#include "game/cutscenes/actors/FoodBubbleSprite.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/cutscenes/actors/PuppetSwarm.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"
#include "game/cutscenes/scenery/EggCityFragments.h"
#include "game/cutscenes/scenery/LightShard.h"
#include "game/cutscenes/scenery/SupernovaPlanet.h"
#include "game/core/GameRules.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "engine/core/RemoteCallRole.h"
#include <functional>
#include "engine/core/InterpolatedValue.h"
#include "engine/core/GameRandom.h"
#include "engine/media/Starfield.h"
#include "text/TextIdsInGame.h"

using namespace cutscenetest;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// One line of a script's expected record: at T (the cue's time, fired on the tick that
// passes it), either a caption of a text for some seconds or another event.
struct Step {
  double time;
  TextId caption;  // 0: `what` instead
  const char* what;
  double seconds;
};
constexpr TextId NONE = TextId(0);

class CutsceneTimeline : public CutsceneFixture {
 protected:
  std::vector<std::string> expect(const std::vector<Step>& steps) {
    std::vector<std::string> lines;
    for (const Step& s : steps) {
      const double t = tickOf(s.time);
      if (s.caption != NONE)
        lines.push_back(formatString("%.4g caption %d glyphs %gs", t, symbols(s.caption), s.seconds));
      else if (s.seconds > 0)
        lines.push_back(formatString("%.4g %s %gs", t, s.what, s.seconds));
      else
        lines.push_back(formatString("%.4g %s", t, s.what));
    }
    return lines;
  }
  static float cameraX(Cutscene& c) { return c.camera->position.x; }
  // A text without its spaces and forced breaks, where a bubble breaks its lines.
  static std::string unbroken(std::string s) {
    // Colour markup is read, not drawn.
    for (size_t at; (at = s.find('\x1e')) != std::string::npos;) s.erase(at, s.find('}', at) + 1 - at);
    std::erase_if(s, [](char ch) { return ch == ' ' || ch == '|'; });
    return s;
  }
  // What a bubble shows, its lines run together.
  static std::string shown(const SpeechBubble* b) {
    std::string s;
    for (OxaBase* line = b->text ? b->text->getFirstChild() : nullptr; line; line = static_cast<OxaBase*>(line->next))
      for (OxaBase* run = line->getFirstChild(); run; run = static_cast<OxaBase*>(run->next))
        s += static_cast<TextRun*>(run)->text;
    return unbroken(s);
  }
};

// A line of speech: the bubble, then its beep.
void speech(std::vector<Step>& steps, double t, bool bStranger, double seconds) {
  steps.push_back({t, NONE, bStranger ? "alt" : "bubble", seconds});
  steps.push_back({t, NONE, bStranger ? "sound speechBeep2" : "sound speechBeep", 0});
}

}  // namespace

TEST_F(CutsceneTimeline, Intro1) {
  CutsceneIntro1 scene;
  EXPECT_EQ(scene.pMusic, stream("musicTheme"));
  Recorder r;
  runTo(&scene, r, 17.0);
  EXPECT_EQ(r.lines, expect({{4.5, tid::CUTSCENEINTRO1X1, "", 3},
                             {8.5, tid::CUTSCENEINTRO1X2, "", 3},
                             {9.5, NONE, "label", 6},
                             {9.5, NONE, "sound pop", 0},
                             {14.5, NONE, "cover 1", 0},
                             {16.5, NONE, "done", 0}}));
  // The camera never leaves the view one screen left of the galaxy's centre.
  EXPECT_FLOAT_EQ(cameraX(scene), -800.0f);
}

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
}

TEST_F(CutsceneTimeline, Intro2) {
  CutsceneIntro2 scene;
  EXPECT_EQ(scene.pMusic, nullptr);  // the theme of the first screen plays on
  std::vector<Step> steps = {{1.1, tid::CUTSCENEINTRO2X1, "", 3},  {5.1, tid::CUTSCENEINTRO2X2, "", 4},
                             {10.1, tid::CUTSCENEINTRO2X3, "", 4}, {21.1, tid::CUTSCENEINTRO2X4, "", 4},
                             {29.0, tid::CUTSCENEINTRO2X5, "", 3}, {37.0, tid::CUTSCENEINTRO2X6, "", 5}};
  for (auto [t, s] : {std::pair{45.0, 4.0}, {49.0, 3.0}, {52.0, 3.0}, {55.0, 2.0}, {57.0, 1.75}})
    speech(steps, t, false, s);
  steps.push_back({58.75, tid::CUTSCENEINTRO2X13, "", 5});
  speech(steps, 58.75, false, 1.5);
  speech(steps, 60.25, false, 1.25);
  for (double t : {61.5, 62.5, 63.5, 64.5, 65.5, 66.5}) steps.push_back({t, NONE, "sound speechBeep", 0});
  steps.push_back({67.5, NONE, "portal", 0});
  steps.push_back({67.5, NONE, "sound plasmaMiss", 0});
  steps.push_back({67.5, NONE, "sound portalAppear", 0});
  steps.push_back({70.5, NONE, "drawable", 0});
  struct Said {
    double t;
    bool bStranger;
    double seconds;
  };
  const Said dialogue[] = {{80.5, true, 1},   {82.5, false, 1},  {84.5, false, 1},  {86.5, true, 3},
                           {90.5, true, 3},   {94.5, true, 3},   {98.5, true, 3},   {102.5, true, 3},
                           {106.5, true, 3},  {110.5, false, 3}, {114.5, false, 4}, {119.5, false, 3},
                           {123.5, false, 3}, {127.5, true, 1},  {129.5, false, 3}, {133.5, true, 3},
                           {137.5, false, 3}, {141.5, false, 3}, {145.5, false, 3}};
  for (const Said& s : dialogue) speech(steps, s.t, s.bStranger, s.seconds);
  steps.push_back({161.5, NONE, "sound portalDisappear", 0});
  steps.push_back({163.5, NONE, "cover 1", 0});
  steps.push_back({165.5, NONE, "done", 0});
  Recorder r;
  runTo(&scene, r, 166.0);
  EXPECT_EQ(r.lines, expect(steps));
}

TEST_F(CutsceneTimeline, Intro2CameraAndShips) {
  CutsceneIntro2 scene;
  auto* hero = dynamic_cast<Spaceship360*>(scene.pSpeaker);
  ASSERT_NE(hero, nullptr);
  // The Sun, the hero over it, the Earth nearer the camera rising from the bottom edge, and
  // the burger two and a quarter half-screens to the right (no star field without the menus).
  std::vector<OxaBase*> layer;
  for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) layer.push_back(o);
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

TEST_F(CutsceneTimeline, Intro3) {
  CutsceneIntro3 scene;
  Recorder r;
  runTo(&scene, r, 23.0);
  EXPECT_EQ(r.lines, expect({{6.0, tid::CUTSCENEINTRO3X1, "", 4},
                             {14.0, tid::CUTSCENEINTRO3X2, "", 5},
                             {20.0, NONE, "cover 1", 0},
                             {22.0, NONE, "done", 0}}));
  EXPECT_NEAR(cameraX(scene), 400.0f, 1e-3);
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
}

TEST_F(CutsceneTimeline, Intro4) {
  CutsceneIntro4 scene;
  EXPECT_EQ(scene.pMusic, stream("musicEggCannon"));
  Recorder r;
  runTo(&scene, r, 31.5);
  EXPECT_EQ(r.lines, expect({{1.1, tid::CUTSCENEINTRO4X1, "", 3},
                             {17.1, tid::CUTSCENEINTRO4X2, "", 4},
                             {25.1, NONE, "portal", 0},
                             {25.1, NONE, "sound plasmaMiss", 0},
                             {25.1, NONE, "sound portalAppear", 0},
                             {30.1, NONE, "cover 1", 0},
                             {31.1, NONE, "done", 0}}));
}

TEST_F(CutsceneTimeline, Intro4SceneAndGlide) {
  CutsceneIntro4 scene;
  // Two suns, the death star, the near planet, 75 chickens, the cannon's two pictures, 100
  // chickens: the second flock over the cannon, the first under it.
  std::vector<OxaBase*> layer;
  for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) layer.push_back(o);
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

TEST_F(CutsceneTimeline, Intro5) {
  CutsceneIntro5 scene;
  EXPECT_EQ(scene.pMusic, nullptr);  // the egg cannon music of the screen before plays on
  Recorder r;
  runTo(&scene, r, 28.5);
  std::vector<Step> steps = {{0.1, NONE, "sound plasmaMiss", 0},
                             {2.1, NONE, "drawable", 0},
                             {2.1, NONE, "sound skid", 0},
                             {5.1, NONE, "sound portalDisappear", 0}};
  for (auto [t, seconds] : {std::pair{7.1, 2.0}, {10.1, 3.0}, {15.1, 3.0}}) speech(steps, t, false, seconds);
  for (const Step& s : std::vector<Step>{{20.1, tid::CUTSCENEINTRO5X4, "", 2},
                                         {20.1, NONE, "drawable", 0},
                                         {20.1, NONE, "sound rumble", 0},
                                         {23.1, tid::CUTSCENEINTRO5X5, "", 3},
                                         {26.1, NONE, "sound whistle", 0},
                                         {27.1, NONE, "cover 1", 0},
                                         {28.1, NONE, "done", 0}})
    steps.push_back(s);
  EXPECT_EQ(r.lines, expect(steps));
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

TEST_F(CutsceneTimeline, Intro6) {
  CutsceneIntro6 scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  Recorder r;
  runTo(&scene, r, 35.5);
  // The plucks come about every tenth of a second while the flocks close in: counted apart.
  std::vector<double> plucks;
  std::vector<std::string> rest;
  for (const std::string& line : r.lines)
    if (line.find("viruvorPluck") != std::string::npos) plucks.push_back(std::stod(line));
    else rest.push_back(line);
  std::vector<Step> steps;
  // The egg, and a burst and a flare after each of the cannon's back and the egg.
  for (int i = 0; i < 5; ++i) steps.push_back({1.0, NONE, "drawable", 0});
  steps.push_back({1.0, NONE, "sound cannonFire", 0});
  // Two splinters every tick of the quarter second the egg sinks.
  for (double t = 3.0; t < 3.25; t += STEP) {
    steps.push_back({t, NONE, "drawable", 0});
    if (t == 3.0) {
      steps.push_back({t, NONE, "sound eggShellCrack", 0});
      steps.push_back({t, NONE, "sound eggSplat", 0});
    }
  }
  steps.push_back({5.25, tid::CUTSCENEINTRO6X1, "", 3});
  // The smoke trails, the debris, three spark bursts and the flash.
  for (int i = 0; i < 6; ++i) steps.push_back({9.25, NONE, "drawable", 0});
  steps.push_back({9.25, NONE, "sound explosionBoss", 0});
  steps.push_back({9.25, NONE, "sound explosionMetalLarge", 0});
  steps.push_back({10.25, tid::CUTSCENEINTRO6X2, "", 3});
  steps.push_back({15.25, tid::CUTSCENEINTRO6X3, "", 3});
  steps.push_back({19.25, tid::CUTSCENEINTRO6X4, "", 3});
  speech(steps, 25.25, false, 3);
  steps.push_back({28.25, tid::CUTSCENEINTRO6X6, "", 3});
  steps.push_back({33.25, NONE, "cover 1", 0});
  steps.push_back({35.25, NONE, "done", 0});
  EXPECT_EQ(rest, expect(steps));
  ASSERT_FALSE(plucks.empty());
  EXPECT_GT(plucks.front(), 25.25);
  EXPECT_LT(plucks.back(), 34.25);
  EXPECT_NEAR(double(plucks.size()), 9.0 / (7 * STEP), 1.0);  // the timer needs seven ticks to pass 0.1 s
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

TEST_F(CutsceneTimeline, Wingman) {
  CutsceneWingman scene;
  EXPECT_EQ(scene.pMusic, nullptr);  // the map's theme plays on
  Recorder r;
  runTo(&scene, r, 142.5);
  struct Said {
    double t;
    bool bWingman;
    double seconds;
  };
  const Said dialogue[] = {
      {2, false, 3},   {7, true, 2},    {9, false, 2},   {12, false, 2},  {15, false, 3},  {19, true, 3},
      {23, true, 3},   {27, true, 4},   {32, false, 2},  {35, true, 4},   {40, false, 2},  {43, true, 4},
      {48, false, 4},  {53, false, 4},  {58, false, 3},  {62, true, 3},   {66, true, 4},   {71, false, 4},
      {76, false, 4},  {80, true, 3},   {84, true, 3},   {88, true, 4},   {93, true, 3},   {97, true, 3},
      {101, false, 1}, {103, false, 2}, {106, true, 2},  {109, true, 4},  {114, true, 5},  {120, true, 3},
      {124, true, 3},  {128, true, 1}};
  std::vector<Step> steps;
  for (const Said& s : dialogue) {
    speech(steps, s.t, s.bWingman, s.seconds);
    if (s.t == 9) {  // the hero's cry comes with the whistle and the droppings, once each
      steps.push_back({9, NONE, "sound whistle", 0});
      steps.push_back({9, NONE, "sound droppingsSound", 0});
    }
  }
  speech(steps, 134, false, 2);
  speech(steps, 137, true, 2);
  steps.push_back({140, NONE, "cover 1", 0});
  steps.push_back({142, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));
  // The wingman's bubbles open to the left, the ship's to the right.
  CutsceneWingman again;
  Recorder q;
  for (const size_t i : {0u, 1u, 2u, 5u}) {
    const Said& s = dialogue[i];
    runTo(&again, q, tickOf(s.t));
    CutsceneShip* speaker = s.bWingman ? again.pSpeakerAlt : again.pSpeaker;
    ASSERT_NE(speaker, nullptr) << s.t;
    auto* newest = dynamic_cast<SpeechBubble*>(speaker->follower.get());
    ASSERT_NE(newest, nullptr) << s.t;
    EXPECT_EQ(newest->scale.x, s.bWingman ? -1.0f : 1.0f) << s.t;
  }
}

// The wingman flies in from x = -1200 to -200; the hero turns to face it and back, then both
// leave to x = 1000, beyond the right edge of the view panned to -100. A frame that covers
// both 9 s and 9.5 s never runs the turn.
TEST_F(CutsceneTimeline, WingmanFlightsAndTurns) {
  CutsceneWingman scene;
  EXPECT_EQ(scene.pSpeakerAlt->position, Vector3(-1200, 0, 0));
  Recorder r;
  runTo(&scene, r, 8.0);
  // A span's last tick comes before its end: the flight and the turn stop just short.
  EXPECT_NEAR(scene.pSpeakerAlt->position.x, -200.0f, 0.05f);
  runTo(&scene, r, 10.0);
  EXPECT_NEAR(scene.pSpeaker->heading, PI * float(1 - STEP / 0.5), 1e-5);  // its last tick before 9.5 s
  runTo(&scene, r, 20.0);
  EXPECT_FLOAT_EQ(cameraX(scene), -100.0f);
  runTo(&scene, r, 129.5);
  EXPECT_NEAR(scene.pSpeaker->heading, PI / 2, 0.05f);
  runTo(&scene, r, 135.0);
  EXPECT_NEAR(scene.pSpeaker->position.x, 1000.0f, 15.0f);
  EXPECT_NEAR(scene.pSpeakerAlt->position.x, 1000.0f, 15.0f);
  EXPECT_GT(scene.pSpeaker->position.x, 300.0f + 16);  // out of the view

  engine->maxFrameDuration = 1.0;  // one long frame over both 9 and 9.5
  CutsceneWingman coarse;
  Recorder r2;
  runTo(&coarse, r2, 8.75);
  runTo(&coarse, r2, 9.75, 1.0);
  EXPECT_EQ(coarse.pSpeaker->heading, 0.0f);
}

TEST_F(CutsceneTimeline, SplitUp) {
  CutsceneSplitUp scene;
  EXPECT_EQ(scene.pMusic, nullptr);  // the map's theme plays on
  Recorder r;
  runTo(&scene, r, 75.5);
  struct Said {
    double t;
    bool bWingman;
    double seconds;
  };
  const Said dialogue[] = {{6, false, 2},  {9, false, 3},  {13, false, 4}, {18, false, 3}, {22, true, 2},
                           {25, true, 3},  {30, false, 2}, {33, true, 4},  {38, true, 3},  {42, true, 4},
                           {47, true, 3},  {51, true, 3},  {55, true, 2},  {59, true, 4},  {64, false, 2}};
  std::vector<Step> steps;
  for (const Said& s : dialogue) speech(steps, s.t, s.bWingman, s.seconds);
  steps.push_back({73, NONE, "cover 1", 0});
  steps.push_back({75, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));
}

// The wreck waits outside the view until 2 s, then drifts from (440, 0) to (-200, 360),
// rolling with the clock and shrinking from 1.25 to 0.5, drawn after the caption. The
// wingman flies in from x = -1200 to -200 and faces right until 67 s; the hero turns to it
// and back, then leaves along its heading beyond the view while the wingman leaves to the
// left. The camera never moves; bubbles over either ship open to the right.
TEST_F(CutsceneTimeline, SplitUpWreckFlightsAndTurns) {
  CutsceneSplitUp scene;
  ASSERT_NE(scene.pCrabWreck, nullptr);
  EXPECT_EQ(scene.pCrabWreck->pSkin, skin("crabWreck:0"));
  EXPECT_EQ(scene.pCrabWreck->owner, static_cast<BasicLink*>(&scene));
  EXPECT_EQ(scene.pCrabWreck->prev, static_cast<BasicLink*>(scene.pCaptionContext)) << "drawn over the caption";
  EXPECT_EQ(scene.pSpeaker->position, Vector3(0, -150, 0));
  EXPECT_FLOAT_EQ(scene.pSpeaker->heading, PI / 8);
  EXPECT_EQ(scene.pSpeakerAlt->position, Vector3(-1200, -150, 0));
  EXPECT_EQ(scene.pSpeakerAlt->heading, 0.0f);
  EXPECT_EQ(scene.pCrabWreck->position, Vector3(800, 0, 0));
  Recorder r;
  runTo(&scene, r, 2.0 - STEP);
  EXPECT_EQ(scene.pCrabWreck->position, Vector3(800, 0, 0));
  EXPECT_EQ(scene.pCrabWreck->scale.x, 1.0f);
  EXPECT_EQ(scene.pCrabWreck->rotation.z, 0.0f);
  runTo(&scene, r, 2.0);
  EXPECT_EQ(scene.pCrabWreck->position, Vector3(440, 0, 0));
  EXPECT_FLOAT_EQ(scene.pCrabWreck->scale.x, 1.25f);
  EXPECT_FLOAT_EQ(scene.pCrabWreck->scale.y, 1.25f);
  runTo(&scene, r, 32.0);
  // Half way: linear in place, the scale's ease already three quarters of the way down.
  EXPECT_NEAR(scene.pCrabWreck->position.x, 120.0f, 1e-3);
  EXPECT_NEAR(scene.pCrabWreck->position.y, 180.0f, 1e-3);
  EXPECT_NEAR(scene.pCrabWreck->scale.x, 1.25f - 0.75f * 0.75f, 1e-5);
  EXPECT_NEAR(scene.pCrabWreck->rotation.z, 32.0f, 1e-4);
  EXPECT_NEAR(scene.pSpeakerAlt->position.x, -200.0f, 0.05f);
  EXPECT_NEAR(scene.pSpeakerAlt->thrust.value, 0.25f, 1e-6);
  EXPECT_NEAR(scene.pSpeaker->heading, PI / 8 + 7 * PI / 8 * float(1 - STEP / 0.5), 1e-5) << "faces the wingman";
  runTo(&scene, r, 34.0);
  std::vector<SpeechBubble*> said;
  for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
    if (auto* b = dynamic_cast<SpeechBubble*>(o)) said.push_back(b);
  ASSERT_EQ(said.size(), 1u) << "the wingman's line of 33 s";
  EXPECT_EQ(said[0]->textColour, 0xFFFF8000u);
  EXPECT_EQ(said[0]->scale.x, 1.0f) << "opens to the right, toward the hero";
  EXPECT_EQ(said[0]->position, Vector3(-180, -130, 0));
  runTo(&scene, r, 63.0);
  EXPECT_NEAR(scene.pCrabWreck->position.x, -200.0f, 0.2f);
  EXPECT_NEAR(scene.pCrabWreck->position.y, 360.0f, 0.2f);
  EXPECT_NEAR(scene.pCrabWreck->scale.x, 0.5f, 1e-3);
  EXPECT_EQ(scene.pSpeakerAlt->heading, 0.0f) << "the wingman faces right until 67 s";
  runTo(&scene, r, 68.0);
  EXPECT_NEAR(scene.pSpeakerAlt->heading, PI * float(1 - STEP), 1e-5) << "its last tick before 68 s";
  // Both flights' last ticks come a step before their ends, eased by t^2.
  const float last = float(1 - STEP / 5) * float(1 - STEP / 5);
  runTo(&scene, r, 73.0);
  EXPECT_NEAR(scene.pSpeakerAlt->position.x, -200.0f - 280.0f * last, 1e-3);
  EXPECT_EQ(scene.pSpeakerAlt->position.y, -150.0f);
  EXPECT_LT(scene.pSpeakerAlt->position.x, -400.0f - 16) << "out of the view";
  EXPECT_NEAR(scene.pSpeaker->heading, PI - 7 * PI / 8 * float(1 - STEP / 2), 1e-5) << "back on its way up and to the right";
  runTo(&scene, r, 75.5);
  EXPECT_NEAR(scene.pSpeaker->position.x, 800 * std::cos(PI / 8) * last, 1e-3);
  EXPECT_NEAR(scene.pSpeaker->position.y, -150 + 800 * std::sin(PI / 8) * last, 1e-3);
  EXPECT_GT(scene.pSpeaker->position.x, 400.0f + 16) << "out of the view";
  EXPECT_EQ(scene.camera->position, Vector3(0, 0, -400)) << "the camera never moves";
}

TEST_F(CutsceneTimeline, RuzDaveLeaves) {
  CutsceneRuzDaveLeaves scene;
  EXPECT_EQ(scene.pMusic, stream("musicTheme"));
  Recorder r;
  runTo(&scene, r, 157.0);
  struct Said {
    double t;
    bool bWingman;
    double seconds;
  };
  // The lines in the order of their texts, CUTSCENEHENSOLOLEAVES1 to 52.
  std::vector<Said> dialogue = {
      {11.1, false, 3},   {17.1, true, 2},    {20.1, true, 3},    {24.1, false, 3},  {28.1, false, 4},
      {33.1, false, 3},   {36.1, true, 4},    {41.1, true, 3},    {45.1, false, 3},  {49.1, true, 3},
      {53.1, true, 3},    {57.1, true, 3},    {61.1, true, 3},    {65.1, true, 3},   {69.1, false, 1},
      {71.1, true, 3},    {75.1, true, 2.75}, {78.6, true, 2.5},  {81.6, true, 2},   {84.1, true, 1.75},
      {86.1, true, 1.75}, {88.1, true, 1.5},  {89.85, true, 1.25}, {91.35, true, 1},  {92.6, true, 0.75},
      {93.6, true, 0.5}};
  // Thirteen lines of a quarter second each, two a second.
  for (int k = 0; k < 13; ++k) dialogue.push_back({94.35 + 0.5 * k, true, 0.25});
  const Said rest[] = {{103.35, true, 3}, {107.35, true, 4}, {112.35, true, 2}, {115.35, false, 2},
                       {118.35, true, 2}, {121.35, true, 2}, {123.35, false, 1}, {125.35, false, 2},
                       {128.35, true, 3}, {132.35, true, 3}, {136.35, true, 3}, {148.35, false, 2},
                       {151.35, false, 2}};
  dialogue.insert(dialogue.end(), std::begin(rest), std::end(rest));
  ASSERT_EQ(dialogue.size(), 52u);
  std::vector<Step> steps;
  for (const Said& s : dialogue) {
    speech(steps, s.t, s.bWingman, s.seconds);
    if (s.t == 121.35) steps.push_back({121.35, NONE, "sound whistle", 0});  // as it turns to go
  }
  steps.push_back({143.35, NONE, "sound whistle", 0});
  steps.push_back({145.35, NONE, "sound whistle", 0});
  steps.push_back({154.35, NONE, "cover 1", 0});
  steps.push_back({156.35, NONE, "done", 0});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return tickOf(a.time) < tickOf(b.time); });
  EXPECT_EQ(r.lines, expect(steps));
}

// Which bubble says what: each line's text, over the ship the table gives it.
TEST_F(CutsceneTimeline, RuzDaveLeavesTextsOverTheirShips) {
  CutsceneRuzDaveLeaves scene;
  Recorder r;
  struct Check {
    double t;
    TextId text;
    bool bWingman;
  };
  for (const Check c : {Check{11.1, tid::CUTSCENEHENSOLOLEAVES1, false}, {17.1, tid::CUTSCENEHENSOLOLEAVES2, true},
                        {69.1, tid::CUTSCENEHENSOLOLEAVES15, false}, {94.35, tid::CUTSCENEHENSOLOLEAVES27, true},
                        {100.35, tid::CUTSCENEHENSOLOLEAVES39, true}, {115.35, tid::CUTSCENEHENSOLOLEAVES43, false},
                        {121.35, tid::CUTSCENEHENSOLOLEAVES45, true}, {151.35, tid::CUTSCENEHENSOLOLEAVES52, false}}) {
    runTo(&scene, r, tickOf(c.t));
    SpeechBubble* newest = nullptr;
    for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* b = dynamic_cast<SpeechBubble*>(o)) newest = b;
    ASSERT_NE(newest, nullptr) << c.t;
    EXPECT_EQ(shown(newest), unbroken(text(c.text))) << c.t;
    CutsceneShip* by = c.bWingman ? scene.pSpeakerAlt : scene.pSpeaker;
    EXPECT_EQ(by->follower.get(), newest) << c.t;
    EXPECT_EQ(newest->scale.x, 1.0f) << c.t << ": opens to the right";
  }
}

// The scene: a sun up and left, a planet down and right, the hero at the origin, the wingman
// one and a half screens to the right facing left; the camera a screen and a half to the left.
// The hero flies in to the origin with the camera, the wingman to x = 200, the camera on to
// 100; the wingman turns and leaves to x = 600, out of the view; the hero looks after it and
// ahead again.
TEST_F(CutsceneTimeline, RuzDaveLeavesFlightsAndTurns) {
  CutsceneRuzDaveLeaves scene;
  std::vector<OxaBase*> layer;
  for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) layer.push_back(o);
  ASSERT_EQ(layer.size(), 4u) << "no star field without the menus";
  auto* sun = dynamic_cast<Sun*>(layer[0]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(-400, 200, 0));
  EXPECT_EQ(sun->scale.x, 1.0f);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona2:0"));
  EXPECT_EQ(sun->corona->scale.x, 1.5f);
  EXPECT_EQ(sun->corona->color, 0x80FF8000u);
  auto* planet = static_cast<Renderable*>(layer[1]);
  EXPECT_EQ(planet->pSkin, skin("planets:0"));
  EXPECT_EQ(planet->position, Vector3(320, -180, 0));
  auto* hero = dynamic_cast<Spaceship360*>(layer[2]);
  auto* wingman = dynamic_cast<SpaceshipHensolo360*>(layer[3]);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(scene.pSpeaker, hero);
  EXPECT_EQ(scene.pSpeakerAlt, wingman);
  EXPECT_EQ(hero->position, Vector3(0, 0, 0));
  EXPECT_EQ(hero->heading, 0.0f);
  EXPECT_EQ(hero->thrust.value, 1.0f);
  EXPECT_EQ(wingman->position, Vector3(1200, -150, 0));
  EXPECT_FLOAT_EQ(wingman->heading, PI);
  EXPECT_EQ(wingman->thrust.value, 0.5f);
  EXPECT_FLOAT_EQ(cameraX(scene), -1200);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  // The last tick of a span [T1, T2) and its progress there.
  auto lastP = [](double from, double to) { return float((tickOf(to) - STEP - from) / (to - from)); };
  auto easeOut = [](float p) { return 1 - (1 - p) * (1 - p); };
  Recorder r;
  runTo(&scene, r, tickOf(0.1));
  EXPECT_NEAR(hero->position.x, -2000 * (1 - easeOut(float((tickOf(0.1) - 0.1) / 10))), 1e-3);
  // A thrust moves half of the way to its target each second, from the tick of its cue on.
  auto thrust = [](float from, float to, double cueT, double now) {
    return from + (to - from) * std::min(1.0f, 0.5f * float(tickOf(now) - tickOf(cueT) + STEP));
  };
  runTo(&scene, r, 9.1);
  EXPECT_NEAR(hero->thrust.value, thrust(1.0f, 0.25f, 8.1, 9.1), 1e-5) << "lowered from 8.1 s";
  EXPECT_GT(hero->thrust.value, 0.25f);
  runTo(&scene, r, 11.0);
  EXPECT_NEAR(hero->position.x, -2000 * (1 - easeOut(lastP(0.1, 10.1))), 1e-4);
  EXPECT_LT(hero->position.x, 0.0f) << "just short of the origin";
  EXPECT_FLOAT_EQ(hero->thrust.value, 0.25f);
  EXPECT_NEAR(cameraX(scene), 0, 1e-3);
  EXPECT_EQ(wingman->position, Vector3(1200, -150, 0)) << "not moved before 11.1 s";
  runTo(&scene, r, tickOf(11.1));
  EXPECT_EQ(wingman->position.y, 0.0f);
  runTo(&scene, r, 20.0);
  EXPECT_NEAR(wingman->position.x, 1200 - 1000 * easeOut(lastP(11.1, 17.1)), 1e-3);
  EXPECT_GT(wingman->position.x, 200.0f);
  EXPECT_FLOAT_EQ(wingman->thrust.value, 0.25f);
  EXPECT_NEAR(cameraX(scene), 100, 1e-3);
  EXPECT_FLOAT_EQ(wingman->heading, PI) << "faces the hero until 121.35 s";
  runTo(&scene, r, 122.0);
  EXPECT_NEAR(wingman->heading, PI * (1 - lastP(121.35, 121.85)), 1e-5) << "turned nearly to face right";
  EXPECT_LT(wingman->heading, 0.1f);
  runTo(&scene, r, 137.0);
  EXPECT_NEAR(wingman->thrust.value, thrust(0.25f, 0.5f, 136.35, 137.0), 1e-5) << "raised from 136.35 s";
  runTo(&scene, r, 143.0);
  const float away = lastP(138.35, 141.35);
  EXPECT_NEAR(wingman->position.x, 200 + 400 * away * away, 1e-3);
  EXPECT_GT(wingman->position.x - 16, cameraX(scene) + 400) << "out of the view";
  EXPECT_FLOAT_EQ(wingman->thrust.value, 0.5f);
  EXPECT_EQ(hero->heading, 0.0f);
  runTo(&scene, r, 145.0);
  EXPECT_NEAR(hero->heading, PI * lastP(143.35, 144.35), 1e-5) << "looks back after it";
  runTo(&scene, r, 147.0);
  EXPECT_NEAR(hero->heading, PI * (1 - lastP(145.35, 146.35)), 1e-5) << "and ahead again";
  EXPECT_NEAR(cameraX(scene), 100, 1e-3) << "the camera stays after its second pan";

  // One long frame over the whole turn never runs it: the wingman still faces left, though
  // its line and the whistle come.
  engine->maxFrameDuration = 1.0;
  CutsceneRuzDaveLeaves coarse;
  Recorder r2;
  runTo(&coarse, r2, 121.25);
  const size_t before = r2.lines.size();
  runTo(&coarse, r2, 122.0, 0.75);
  EXPECT_FLOAT_EQ(coarse.pSpeakerAlt->heading, PI);
  EXPECT_EQ(std::vector<std::string>(r2.lines.begin() + long(before), r2.lines.end()),
            (std::vector<std::string>{"122 alt 2s", "122 sound speechBeep2", "122 sound whistle"}));
}

// The ship's lines as bubbles over it, the partner's as captions, in the order of their texts;
// then the cover and the end. The scene brings no music of its own and has no second speaker.
TEST_F(CutsceneTimeline, SpaceBurger) {
  CutsceneSpaceBurger scene;
  EXPECT_EQ(scene.pMusic, nullptr);  // the map's theme plays on
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 57.5);
  struct Said {
    double t;
    bool bCaption;
    double seconds;
  };
  // CUTSCENESPACEBURGER1 to 12.
  const Said dialogue[] = {{10.1, false, 2}, {13.1, false, 4}, {18.1, false, 2}, {21.1, true, 2},
                           {24.1, false, 2}, {26.1, true, 3},  {30.1, true, 3},  {34.1, false, 3},
                           {38.1, true, 5},  {44.1, false, 3}, {48.1, true, 3},  {49.1, false, 3}};
  std::vector<Step> steps;
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENESPACEBURGER1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
  }
  steps.push_back({CutsceneSpaceBurger::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneSpaceBurger::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));
}

// Each of the ship's bubbles shows its own text and opens to the left of it; each caption is
// the partner's line of its cue.
TEST_F(CutsceneTimeline, SpaceBurgerTextsAndWhoSaysThem) {
  CutsceneSpaceBurger scene;
  Recorder r;
  struct Check {
    double t;
    TextId text;
    bool bCaption;
  };
  for (const Check c : {Check{10.1, tid::CUTSCENESPACEBURGER1, false}, {18.1, tid::CUTSCENESPACEBURGER3, false},
                        {21.1, tid::CUTSCENESPACEBURGER4, true}, {38.1, tid::CUTSCENESPACEBURGER9, true},
                        {44.1, tid::CUTSCENESPACEBURGER10, false}, {48.1, tid::CUTSCENESPACEBURGER11, true},
                        {49.1, tid::CUTSCENESPACEBURGER12, false}}) {
    runTo(&scene, r, tickOf(c.t));
    if (c.bCaption) {
      EXPECT_EQ(int(BasicLink::count(scene.pCaption)), symbols(c.text)) << c.t;
      continue;
    }
    SpeechBubble* newest = nullptr;
    for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* b = dynamic_cast<SpeechBubble*>(o)) newest = b;
    ASSERT_NE(newest, nullptr) << c.t;
    EXPECT_EQ(shown(newest), unbroken(text(c.text))) << c.t;
    EXPECT_EQ(scene.pSpeaker->follower.get(), newest) << c.t;
    EXPECT_EQ(newest->scale.x, -1.0f) << c.t << ": opens to the left";
  }
}

// The scene: a red sun two screens up and left, two hidden glows and the burger at the origin,
// the ship at the origin; the camera two screens to the left. The ship flies in to (-200, -50)
// with the camera panning to -100; the glows grow behind the burger from 18.1 s and shrink from
// 22.1 s, never quite to nothing; the ship flies off from 49.1 s to the lower right, out of the
// view. Every span is seen from one tick before its start to one tick into it.
TEST_F(CutsceneTimeline, SpaceBurgerFlightsAndGlows) {
  CutsceneSpaceBurger scene;
  std::vector<OxaBase*> layer;
  for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) layer.push_back(o);
  ASSERT_EQ(layer.size(), 5u) << "no star field without the menus";
  auto* sun = dynamic_cast<Sun*>(layer[0]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(-1200, 300, 0));
  EXPECT_EQ(sun->scale.x, 1.0f);
  EXPECT_EQ(sun->color, 0xFFFF0000u);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona2:0"));
  EXPECT_EQ(sun->corona->scale.x, 2.0f);
  EXPECT_EQ(sun->corona->color, 0xFF800000u);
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
  auto* hero = dynamic_cast<Spaceship360*>(layer[4]);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(scene.pSpeaker, hero);
  EXPECT_EQ(hero->position, Vector3(0, 0, 0));
  EXPECT_EQ(hero->thrust.value, 1.0f);
  EXPECT_EQ(hero->thrust.rate, 0.5f);
  EXPECT_FLOAT_EQ(cameraX(scene), -1600);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  // The tick before a time and the first tick at or after it.
  auto before = [](double T) { return tickOf(T) - STEP; };
  // The last tick of a span [T1, T2) and its progress there.
  auto lastP = [](double from, double to) { return float((tickOf(to) - STEP - from) / (to - from)); };
  auto firstP = [](double from, double to) { return float((tickOf(from) - from) / (to - from)); };
  auto easeOut = [](float p) { return 1 - (1 - p) * (1 - p); };
  const Vector3 parked(-200, -50, 0);
  Recorder r;
  runTo(&scene, r, before(0.1));
  EXPECT_EQ(hero->position, Vector3(0, 0, 0)) << "not moved before 0.1 s";
  runTo(&scene, r, tickOf(0.1));
  EXPECT_NEAR(hero->position.x, -2000 + 1800 * easeOut(firstP(0.1, 10.1)), 1e-3);
  EXPECT_NEAR(hero->position.y, -50 * easeOut(firstP(0.1, 10.1)), 1e-4);
  auto thrust = [](float from, float to, double cueT, double now) {
    return from + (to - from) * std::min(1.0f, 0.5f * float(tickOf(now) - tickOf(cueT) + STEP));
  };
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

// The ship's lines as bubbles over it, the first two opening to the left, the partner's as
// captions, in the order of their texts; the rumble from 0.1 s, a whistle at each turn of the
// ship; the swarm's plucks from 46.1 s on; then the cover and the end. The scene brings the
// theme and has no second speaker.
TEST_F(CutsceneTimeline, EggCity) {
  CutsceneEggCity scene;
  EXPECT_EQ(scene.pMusic, stream("musicTheme"));
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 61.5);
  std::vector<std::string> plucks, rest;
  for (const std::string& line : r.lines) (line.ends_with(" sound viruvorPluck") ? plucks : rest).push_back(line);
  struct Said {
    double t;
    bool bCaption;
    bool bFlip;
    double seconds;
  };
  // CUTSCENEEGGCITY1 to 9.
  const Said dialogue[] = {{13.1, false, true, 2}, {16.1, false, true, 2}, {20.1, false, false, 2},
                           {23.1, true, false, 2}, {29.1, false, false, 3}, {33.1, false, false, 2},
                           {38.1, true, false, 3}, {42.1, true, false, 3},  {55.1, true, false, 3}};
  std::vector<Step> steps{{0.1, NONE, "sound rumble", 0}};
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENEEGGCITY1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
    if (s.t == 23.1) {
      steps.push_back({26.1, NONE, "sound whistle", 0});
      steps.push_back({27.1, NONE, "sound whistle", 0});
    }
  }
  steps.push_back({CutsceneEggCity::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneEggCity::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(rest, expect(steps));
  ASSERT_FALSE(plucks.empty());
  // The timer reaches the interval 0.1 s into the swarm.
  EXPECT_EQ(plucks.front(), formatString("%.4g sound viruvorPluck", tickOf(CutsceneEggCity::SWARM_START) + 6 * STEP));
  EXPECT_LT(std::stod(plucks.back()), CutsceneEggCity::DONE_TIME);
  // Each bubble over the ship shows its own text, the first two opening to the left.
  CutsceneEggCity again;
  Recorder q;
  for (const size_t i : {0u, 1u, 2u, 4u, 5u}) {
    const Said& s = dialogue[i];
    runTo(&again, q, tickOf(s.t));
    auto* newest = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
    ASSERT_NE(newest, nullptr) << s.t;
    EXPECT_EQ(shown(newest), unbroken(text(TextId(tid::CUTSCENEEGGCITY1 + int(i))))) << s.t;
    EXPECT_EQ(newest->scale.x, s.bFlip ? -1.0f : 1.0f) << s.t;
  }
}

// The scene: the black hole's pull at the top edge, the ship two and a half screens to the
// left, the city four screens to the right, drawn after the caption, and the swarm's layer
// after it; the camera two screens right, sweeping left. The ship crosses from 10.1 s to 25.1
// s as the camera follows, turns round and back, the city jumps in at 34.1 s and eases to its
// place, bobbing 4 units; every span seen from one tick before its start to one tick into it.
TEST_F(CutsceneTimeline, EggCityFlightsAndTheCity) {
  CutsceneEggCity scene;
  std::vector<OxaBase*> children, layer;
  for (OxaBase* o = scene.getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) children.push_back(o);
  for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) layer.push_back(o);
  ASSERT_GE(children.size(), 4u);
  const std::vector<OxaBase*> last(children.end() - 4, children.end());
  EXPECT_EQ(last, (std::vector<OxaBase*>{scene.pSpriteLayer, scene.pCaptionContext, scene.eggCity, scene.puppetLayer}));
  ASSERT_EQ(layer.size(), 2u) << "no star field without the menus";
  auto* hole = dynamic_cast<EnergyPullEffect*>(layer[0]);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->centre, Vector3(0, 300, 0));
  EXPECT_EQ(hole->maxScale, 6.0f);
  EXPECT_EQ(hole->color, 0xFF000000u) << "black";
  EXPECT_EQ(hole->particleSkin, skin("energyPull:2"));
  EXPECT_EQ(hole->emitRate, 1.0);
  EXPECT_EQ(hole->growRate, 10.0);
  auto* hero = dynamic_cast<Spaceship360*>(layer[1]);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(scene.pSpeaker, hero);
  EXPECT_EQ(hero->position, Vector3(-2000, 0, 0));
  EXPECT_EQ(hero->thrust.value, 1.0f);
  EXPECT_EQ(hero->thrust.rate, 0.5f);
  Renderable* city = scene.eggCity;
  EXPECT_EQ(city->pSkin, skin("bossEggCity:0"));
  EXPECT_FLOAT_EQ(city->rotation.z, PI / 8);
  EXPECT_EQ(city->scale.x, 0.5f);
  EXPECT_EQ(city->scale.y, 0.5f);
  EXPECT_EQ(scene.cityPosition, Vector3(3200, 150, 0));
  EXPECT_FLOAT_EQ(cameraX(scene), 1600);

  auto before = [](double T) { return tickOf(T) - STEP; };
  auto firstP = [](double from, double to) { return float((tickOf(from) - from) / (to - from)); };
  auto lastP = [](double from, double to) { return float((tickOf(to) - STEP - from) / (to - from)); };
  auto easeOut = [](float p) { return 1 - (1 - p) * (1 - p); };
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
  auto liveChannels = [&] {
    int n = 0;
    for (BasicLink* e = engine->liveObjects.firstChild; e; e = e->next)
      if (dynamic_cast<SoundChannel*>(static_cast<ObjectLink*>(e)->target)) ++n;
    return n;
  };
  EXPECT_EQ(liveChannels(), 1) << "the rumble's";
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
    EXPECT_GE(c->appearRate, 0.75 / 15 - 1e-9);
    EXPECT_LT(c->appearRate, 1.0 / 15);
    EXPECT_LE(std::fabs(c->rotation.z), PI / 8 + 1e-6f);
    EXPECT_NEAR(c->appearProgress, c->appearRate * 0.3, 1e-6);
    EXPECT_NEAR(c->scale.x, c->appearProgress * c->appearProgress, 1e-7);
    const Vector3 way = blendVectorByStyle(c->origin, ship, c->appearProgress, 2);
    EXPECT_NEAR(c->base.x, way.x, 1e-2);
    EXPECT_NEAR(c->base.y, way.y, 1e-2);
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
  EXPECT_EQ(liveChannels(), 1) << "the plucks' channel objects are gone";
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

namespace {

// The two black-hole scenes with the program's star field, whose pictures the test names.
class BlackHoleTimeline : public CutsceneTimeline {
 protected:
  void SetUp() override {
    CutsceneTimeline::SetUp();
    for (const char* name : {"starfield:0", "starfieldGreen:0"}) engine->pResourceManager->addResource(name, white->skins[0]);
    cutsceneServices.makeStarfield = [](bool hyperspace) { return new Starfield(hyperspace); };
  }
  static std::vector<OxaBase*> layerOf(Cutscene& c) { return children<OxaBase>(c.pSpriteLayer); }
  // The tick before a time, the first tick at or after it, and a span's progress on its first
  // and its last tick.
  static double before(double T) { return tickOf(T) - STEP; }
  static float firstP(double from, double to) { return float((tickOf(from) - from) / (to - from)); }
  static float lastP(double from, double to) { return float((tickOf(to) - STEP - from) / (to - from)); }
  static float easeOut(float p) { return 1 - (1 - p) * (1 - p); }
  static float smooth(float p) { return 0.5f - 0.5f * std::cos(PI * p); }
  // A thrust moves half of the way to its target each second, from the tick of its cue on.
  static float thrust(float from, float to, double cueT, double now) {
    return from + (to - from) * std::min(1.0f, 0.5f * float(tickOf(now) - tickOf(cueT) + STEP));
  }
  static void expectHeading(const CutsceneShip* ship, float expected, const char* when) {
    EXPECT_NEAR(ship->heading, wrapAngle(expected), 2e-4) << when;
  }
};

}  // namespace

// The ship's lines as bubbles over it and the wingman's over the wingman, none flipped, two
// captions of the narration, all in the order of their texts; the rumble started once, at
// 60.1 s; the cover at 116.1 s and the end at 118.1 s. The scene brings the theme.
TEST_F(BlackHoleTimeline, EnterBlackHole) {
  CutsceneEnterBlackHole scene;
  EXPECT_EQ(scene.pMusic, stream("musicTheme"));
  Recorder r;
  runTo(&scene, r, 118.5);
  enum By { SHIP, WINGMAN, CAPTION };
  struct Said {
    double t;
    By by;
    double seconds;
  };
  // CUTSCENEENTERBLACKHOLE1 to 28.
  const Said dialogue[] = {
      {3.1, SHIP, 3},      {7.1, SHIP, 3},      {11.1, CAPTION, 2},  {14.1, CAPTION, 3},  {18.1, SHIP, 2},
      {25.1, WINGMAN, 2},  {28.1, WINGMAN, 3},  {31.1, SHIP, 5},     {37.1, SHIP, 2},     {39.1, WINGMAN, 2},
      {41.1, SHIP, 2},     {43.1, WINGMAN, 3},  {47.1, SHIP, 3},     {51.1, WINGMAN, 3},  {55.1, WINGMAN, 2},
      {58.1, SHIP, 3},     {66.1, SHIP, 2},     {69.1, SHIP, 2},     {72.1, SHIP, 5},     {78.1, WINGMAN, 2},
      {81.1, WINGMAN, 2},  {84.1, WINGMAN, 3},  {88.1, WINGMAN, 2},  {91.1, WINGMAN, 9},  {101.1, SHIP, 3},
      {104.1, WINGMAN, 2}, {107.1, SHIP, 2},    {111.1, WINGMAN, 2}};
  ASSERT_EQ(std::size(dialogue), 28u);
  std::vector<Step> steps;
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.by == CAPTION) steps.push_back({s.t, TextId(tid::CUTSCENEENTERBLACKHOLE1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, s.by == WINGMAN, s.seconds);
    if (s.t == 58.1) steps.push_back({CutsceneEnterBlackHole::RUMBLE_TIME, NONE, "sound rumble", 0});
  }
  steps.push_back({CutsceneEnterBlackHole::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneEnterBlackHole::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));

  // Each line's text over its speaker, opening to the right.
  CutsceneEnterBlackHole again;
  Recorder q;
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.by == CAPTION) continue;
    runTo(&again, q, tickOf(s.t));
    CutsceneShip* by = s.by == WINGMAN ? again.pSpeakerAlt : again.pSpeaker;
    auto* newest = dynamic_cast<SpeechBubble*>(by->follower.get());
    ASSERT_NE(newest, nullptr) << s.t;
    EXPECT_EQ(shown(newest), unbroken(text(TextId(tid::CUTSCENEENTERBLACKHOLE1 + int(i))))) << s.t;
    EXPECT_EQ(newest->scale.x, 1.0f) << s.t;
  }
}

// The scene back to front: the star field, the black hole's pull at the top edge, the city's
// sixteen pieces drifting left from 1.75 screens right, the ship a screen right with its
// thrust low, the wingman four screens right facing left; the camera on the ship. Each piece
// draws its direction before its own three draws, so the shared sequence is taken 64 times,
// interleaved, before the two ships' exhausts take theirs.
TEST_F(BlackHoleTimeline, EnterBlackHoleSceneAndRubble) {
  int shipDraws = 0;
  {
    const uint32_t from = gameRandomState;
    Spaceship360 hero;
    SpaceshipHensolo360 wingman;
    shipDraws = drawsBetween(from, gameRandomState);
  }
  seedGameRandom(12345);
  const uint32_t seed = gameRandomState;
  CutsceneEnterBlackHole scene;
  EXPECT_EQ(drawsBetween(seed, gameRandomState), 4 * CutsceneEnterBlackHole::FRAGMENTS + shipDraws);
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 4u + CutsceneEnterBlackHole::FRAGMENTS);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 0);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfield:0"));
  auto* hole = dynamic_cast<EnergyPullEffect*>(layer[1]);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->centre, Vector3(0, 300, 0));
  EXPECT_EQ(hole->maxScale, 6.0f);
  EXPECT_EQ(hole->color, 0xFF000000u) << "black";
  EXPECT_EQ(hole->particleSkin, skin("energyPull:2"));
  EXPECT_EQ(hole->emitRate, 1.0);
  EXPECT_EQ(hole->growRate, 10.0);
  // The sequence replayed: direction, then the piece's spin, frame and tilt.
  seedGameRandom(seed);
  const Texture* frags = engine->pResourceManager->get<Texture>("eggCityFrags");
  for (int i = 0; i < CutsceneEnterBlackHole::FRAGMENTS; ++i) {
    auto* piece = dynamic_cast<EggCityFragments*>(layer[size_t(2 + i)]);
    ASSERT_NE(piece, nullptr) << i;
    const float s = float(i) / 15;
    const float a = 3 * PI / 4 + PI / 2 * gameRandomFraction();
    const float spin = gameRandomFraction() * PI / 4 - PI / 8;
    const Skin* frame = frags->skins[gameRandom() % frags->skins.size()];
    const float tilt = gameRandomFraction() * 2 * PI;
    const float speed = 20 + 30 * s;
    EXPECT_EQ(piece->position, Vector3(1400, 0, 0)) << i;
    EXPECT_FLOAT_EQ(piece->scale.x, 0.5f + 0.5f * s) << i;
    EXPECT_FLOAT_EQ(piece->scale.y, 0.5f + 0.5f * s) << i;
    EXPECT_NEAR(piece->velocity.x, speed * std::cos(a), 1e-4) << i;
    EXPECT_NEAR(piece->velocity.y, speed * std::sin(a), 1e-4) << i;
    EXPECT_EQ(piece->velocity.z, 0.0f) << i;
    EXPECT_LT(piece->velocity.x, 0.0f) << i << ": leftwards";
    EXPECT_FLOAT_EQ(piece->spin, spin) << i;
    EXPECT_EQ(piece->pSkin, frame) << i;
    EXPECT_FLOAT_EQ(piece->rotation.z, tilt) << i;
  }
  auto* hero = dynamic_cast<Spaceship360*>(layer[18]);
  auto* wingman = dynamic_cast<SpaceshipHensolo360*>(layer[19]);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(scene.pSpeaker, hero);
  EXPECT_EQ(scene.pSpeakerAlt, wingman);
  EXPECT_EQ(hero->position, Vector3(800, 0, 0));
  EXPECT_EQ(hero->heading, 0.0f);
  EXPECT_EQ(hero->thrust.value, 0.25f);
  EXPECT_EQ(hero->thrust.rate, 0.5f);
  EXPECT_EQ(wingman->position, Vector3(3200, 0, 0));
  EXPECT_FLOAT_EQ(wingman->heading, PI);
  EXPECT_EQ(wingman->thrust.value, 0.5f);
  EXPECT_EQ(wingman->thrust.rate, 0.5f);
  EXPECT_FLOAT_EQ(cameraX(scene), 800);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  // The pieces drift by their velocities for the whole scene; none is removed.
  Recorder r;
  const EggCityFragments* last = static_cast<EggCityFragments*>(layer[17]);
  const Vector3 v = last->velocity;
  runTo(&scene, r, 10.0);
  EXPECT_NEAR(last->position.x, 1400 + 10 * v.x, 1e-2);
  EXPECT_NEAR(last->position.y, 10 * v.y, 1e-2);
  runTo(&scene, r, 118.0);
  EXPECT_EQ(layerOf(scene).size(), layer.size()) << "the bubbles are gone, every piece is there";
}

// The wingman appears two screens right at 20.1 s and eases to 1.25 screens by 25.1 s,
// lowering its thrust from 23.1 s as the camera pans to between the two; at 60.1 s the camera
// looks at the hole for 3 s and comes back; the ship turns to face left from 103.1 s, raises
// its thrust at 109.1 s and dives up and left to the hole from 111.1 s, spinning ever faster
// and shrinking from 113.1 s, the camera following it from 112.1 s; no span writes its end.
TEST_F(BlackHoleTimeline, EnterBlackHoleFlightsAndDive) {
  CutsceneEnterBlackHole scene;
  CutsceneShip* hero = scene.pSpeaker;
  CutsceneShip* wingman = scene.pSpeakerAlt;
  Recorder r;
  runTo(&scene, r, before(20.1));
  EXPECT_EQ(wingman->position, Vector3(3200, 0, 0)) << "not moved before 20.1 s";
  runTo(&scene, r, tickOf(20.1));
  EXPECT_NEAR(wingman->position.x, 1600 - 600 * easeOut(firstP(20.1, 25.1)), 1e-3) << "jumps to two screens right";
  EXPECT_GT(wingman->position.x - 16, cameraX(scene) + 400) << "out of the view";
  runTo(&scene, r, 24.0);
  EXPECT_NEAR(wingman->thrust.value, thrust(0.5f, 0.25f, 23.1, 24.0), 1e-5) << "lowered from 23.1 s";
  EXPECT_GT(wingman->thrust.value, 0.25f);
  runTo(&scene, r, 26.0);
  EXPECT_NEAR(wingman->position.x, 1600 - 600 * easeOut(lastP(20.1, 25.1)), 1e-3);
  EXPECT_GT(wingman->position.x, 1000.0f) << "just short of its place";
  EXPECT_FLOAT_EQ(wingman->thrust.value, 0.25f);
  EXPECT_NEAR(cameraX(scene), 900, 1e-3);
  EXPECT_FLOAT_EQ(wingman->heading, PI) << "it faces the ship throughout";

  // The camera's look at the hole and back, eased both ways.
  runTo(&scene, r, before(60.1));
  EXPECT_NEAR(cameraX(scene), 900, 1e-3);
  runTo(&scene, r, 61.6 + STEP / 2);
  EXPECT_GT(cameraX(scene), 0.0f);
  EXPECT_LT(cameraX(scene), 900.0f);
  runTo(&scene, r, 64.0);
  EXPECT_NEAR(cameraX(scene), 0, 1e-3) << "the hole in the middle of the view";
  runTo(&scene, r, 67.5);
  EXPECT_NEAR(cameraX(scene), 900, 1e-3);

  // The turn, one tick into it and its last tick.
  runTo(&scene, r, before(103.1));
  EXPECT_EQ(hero->heading, 0.0f);
  EXPECT_EQ(hero->position, Vector3(800, 0, 0));
  runTo(&scene, r, tickOf(103.1));
  expectHeading(hero, PI * firstP(103.1, 104.1), "one tick into the turn");
  runTo(&scene, r, 105.0);
  expectHeading(hero, PI * lastP(103.1, 104.1), "just short of facing left");
  EXPECT_LT(hero->heading, PI);
  EXPECT_FLOAT_EQ(hero->thrust.value, 0.25f);
  runTo(&scene, r, 110.1);
  EXPECT_NEAR(hero->thrust.value, thrust(0.25f, 1.0f, 109.1, 110.1), 1e-5) << "raised from 109.1 s";

  // The dive: from the ship's place, not from where anything left it.
  runTo(&scene, r, before(111.1));
  EXPECT_EQ(hero->position, Vector3(800, 0, 0));
  runTo(&scene, r, tickOf(111.1));
  EXPECT_NEAR(hero->position.x, 800 - 800 * smooth(firstP(111.1, 116.1)), 1e-3);
  EXPECT_NEAR(hero->position.y, 225 * smooth(firstP(111.1, 116.1)), 1e-3);
  EXPECT_EQ(hero->scale.x, 1.0f) << "full size until 113.1 s";
  runTo(&scene, r, before(113.1));
  EXPECT_EQ(hero->scale.x, 1.0f);
  expectHeading(hero, PI * lastP(103.1, 104.1), "still as the turn left it");
  runTo(&scene, r, tickOf(113.1));
  const float p0 = firstP(113.1, 116.1);
  EXPECT_NEAR(hero->scale.x, 1 - p0 * p0, 1e-6);
  EXPECT_NEAR(hero->scale.y, 1 - p0 * p0, 1e-6);
  expectHeading(hero, PI - 13 * PI * p0 * p0, "from facing left");
  runTo(&scene, r, 115.0);
  const float p = float((115.0 - 113.1) / 3);
  EXPECT_NEAR(hero->scale.x, 1 - p * p, 1e-5);
  expectHeading(hero, PI - 13 * PI * p * p, "spinning clockwise");
  EXPECT_NEAR(hero->position.x, 800 - 800 * smooth(float((115.0 - 111.1) / 5)), 1e-3);
  runTo(&scene, r, 117.0);
  const float pl = lastP(113.1, 116.1);
  EXPECT_NEAR(hero->scale.x, 1 - pl * pl, 1e-6) << "the last tick's size stays";
  EXPECT_GT(hero->scale.x, 0.0f) << "just above nothing";
  EXPECT_LT(hero->scale.x, 0.01f);
  expectHeading(hero, PI - 13 * PI * pl * pl, "the last tick's heading stays");
  EXPECT_NEAR(hero->position.x, 800 - 800 * smooth(lastP(111.1, 116.1)), 1e-3);
  EXPECT_GT(hero->position.x, 0.0f) << "just short of the hole";
  EXPECT_LT(hero->position.y, 225.0f);
  EXPECT_FLOAT_EQ(hero->thrust.value, 1.0f);
  const Vector3 end = hero->position;
  runTo(&scene, r, 118.0);
  EXPECT_EQ(hero->position, end) << "nothing moves it after the dive";
  EXPECT_NEAR(hero->scale.x, 1 - pl * pl, 1e-6);
  EXPECT_NEAR(cameraX(scene), 0, 1e-3) << "the camera followed it to the hole";
  EXPECT_EQ(scene.camera->position.y, 0.0f);
  EXPECT_NEAR(wingman->position.x, 1600 - 600 * easeOut(lastP(20.1, 25.1)), 1e-3) << "the wingman stays behind";
}

// One long frame over four cues of the talk and the look at the hole runs them all, in the
// script's order: the rumble starts, the camera ends on the later pan and the rumble follows
// the later slide, down to a hundredth; both lines' bubbles live shorter than the frame, their
// beeps start once on the sound's clock.
TEST_F(BlackHoleTimeline, EnterBlackHoleLongFrameRunsEveryCueInOrder) {
  engine->maxFrameDuration = 10.0;
  CutsceneEnterBlackHole scene;
  Recorder r;
  runTo(&scene, r, 58.0);
  const size_t before = r.lines.size();
  runTo(&scene, r, 66.2, 8.2);
  const std::vector<std::string> fired(r.lines.begin() + long(before), r.lines.end());
  EXPECT_EQ(fired, (std::vector<std::string>{"66.2 sound speechBeep", "66.2 sound rumble"}));
  runTo(&scene, r, 66.2 + STEP);
  EXPECT_NEAR(cameraX(scene), 900, 1e-3) << "back on the talk";
  const uint32_t rumble = scene.rumbleChannel->hChannel;
  std::vector<float> mixed(2 * 22050 * 3 + 2 * 2205);
  ASSERT_TRUE(platform::audio::mixInto(mixed.data(), uint32_t(mixed.size() / 2)));
  EXPECT_EQ(platform::audio::channelIsActive(rumble), platform::audio::ACTIVE_PLAYING);
  float volume = -1;
  platform::audio::channelGetAttribute(rumble, platform::audio::ATTRIB_VOL, volume);
  EXPECT_NEAR(volume, 0.01f, 1e-4);
}

// The exit's ship and narration: five bubbles over the ship, none flipped, two captions; the
// rumble at 0.1 s, a whistle at each look back; the cover at 45.1 s and the end at 47.1 s. No
// music of its own and no second speaker.
TEST_F(BlackHoleTimeline, ExitBlackHole) {
  CutsceneExitBlackHole scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 47.5);
  struct Said {
    double t;
    bool bCaption;
    double seconds;
  };
  // CUTSCENEEXITBLACKHOLE1 to 7.
  const Said dialogue[] = {{9.1, false, 2},  {15.1, false, 2}, {18.1, false, 2}, {21.1, false, 3},
                           {26.1, false, 2}, {36.1, true, 2},  {39.1, true, 4}};
  std::vector<Step> steps{{0.1, NONE, "sound rumble", 0}};
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENEEXITBLACKHOLE1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
    if (s.t == 9.1) {
      steps.push_back({12.1, NONE, "sound whistle", 0});
      steps.push_back({13.1, NONE, "sound whistle", 0});
    }
  }
  steps.push_back({CutsceneExitBlackHole::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneExitBlackHole::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));

  CutsceneExitBlackHole again;
  Recorder q;
  for (size_t i = 0; i < 5; ++i) {
    runTo(&again, q, tickOf(dialogue[i].t));
    auto* newest = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
    ASSERT_NE(newest, nullptr) << dialogue[i].t;
    EXPECT_EQ(shown(newest), unbroken(text(TextId(tid::CUTSCENEEXITBLACKHOLE1 + int(i))))) << dialogue[i].t;
    EXPECT_EQ(newest->scale.x, 1.0f) << dialogue[i].t;
  }
}

// The scene: the green star field, the hole's far end at the origin, the ship and the sputnik
// two screens left out of sight; the camera half a screen right. From 3.1 s to 8.1 s the ship
// is flung out to 1.5 screens right, growing from nothing through ten slowing turns, the camera
// following from 4.1 s; it looks back and ahead again at 12.1 s and 13.1 s; from 28.1 s the
// camera pans on and the sputnik drifts up and left through the view for 15 s, shrinking to
// half and turning half a turn. No span writes its end value.
TEST_F(BlackHoleTimeline, ExitBlackHoleFlightsAndSputnik) {
  CutsceneExitBlackHole scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 4u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 2);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfieldGreen:0"));
  auto* hole = dynamic_cast<EnergyPullEffect*>(layer[1]);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->centre, Vector3(0, 0, 0));
  EXPECT_EQ(hole->maxScale, 6.0f);
  EXPECT_EQ(hole->color, 0xFF000000u);
  EXPECT_EQ(hole->particleSkin, skin("energyPull:2"));
  EXPECT_EQ(hole->emitRate, 1.0);
  EXPECT_EQ(hole->growRate, 10.0);
  auto* hero = dynamic_cast<Spaceship360*>(layer[2]);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(scene.pSpeaker, hero);
  EXPECT_EQ(hero->position, Vector3(-1600, 0, 0));
  EXPECT_EQ(hero->thrust.value, 1.0f);
  EXPECT_EQ(hero->thrust.rate, 0.5f);
  Renderable* sputnik = scene.sputnik;
  EXPECT_EQ(static_cast<OxaBase*>(sputnik), layer[3]);
  EXPECT_EQ(sputnik->pSkin, skin("sputnik:0"));
  EXPECT_EQ(sputnik->position, Vector3(-1600, 0, 0));
  EXPECT_FLOAT_EQ(cameraX(scene), 400);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  Recorder r;
  runTo(&scene, r, before(3.1));
  EXPECT_EQ(hero->position, Vector3(-1600, 0, 0)) << "not out before 3.1 s";
  EXPECT_EQ(hero->scale.x, 1.0f);
  runTo(&scene, r, tickOf(3.1));
  const float q0 = easeOut(firstP(3.1, 8.1));
  EXPECT_NEAR(hero->position.x, 1200 * q0, 1e-3) << "out of the hole's centre";
  EXPECT_EQ(hero->position.y, 0.0f);
  EXPECT_NEAR(hero->scale.x, q0, 1e-6);
  EXPECT_NEAR(hero->scale.y, q0, 1e-6);
  expectHeading(hero, -20 * PI + 20 * PI * q0, "the first of ten turns");
  runTo(&scene, r, 5.1);
  EXPECT_NEAR(hero->thrust.value, thrust(1.0f, 0.25f, 4.1, 5.1), 1e-5) << "lowered from 4.1 s";
  const float p5 = float((tickOf(5.1) - 3.1) / 5);
  expectHeading(hero, -20 * PI + 20 * PI * easeOut(p5), "turning");
  runTo(&scene, r, 9.0);
  const float ql = easeOut(lastP(3.1, 8.1));
  EXPECT_NEAR(hero->position.x, 1200 * ql, 1e-3);
  EXPECT_LT(hero->position.x, 1200.0f) << "just short of its stop";
  EXPECT_NEAR(hero->scale.x, ql, 1e-6);
  EXPECT_LT(hero->scale.x, 1.0f) << "just under full size";
  expectHeading(hero, -20 * PI + 20 * PI * ql, "just under facing right");
  EXPECT_GT(hero->heading, 2 * PI - 0.01f);
  EXPECT_FLOAT_EQ(hero->thrust.value, 0.25f);
  EXPECT_NEAR(cameraX(scene), 1200, 1e-3);

  runTo(&scene, r, tickOf(12.1));
  expectHeading(hero, 2 * PI * float(tickOf(12.1) - 12.1), "looks back");
  runTo(&scene, r, 13.0);
  expectHeading(hero, 2 * PI * float(tickOf(12.6) - STEP - 12.1), "just short of facing left");
  runTo(&scene, r, tickOf(13.1));
  expectHeading(hero, PI - 2 * PI * float(tickOf(13.1) - 13.1), "and ahead again");
  runTo(&scene, r, 14.0);
  expectHeading(hero, PI - 2 * PI * float(tickOf(13.6) - STEP - 13.1), "just short of facing right");
  EXPECT_GT(hero->heading, 0.0f);

  runTo(&scene, r, before(28.1));
  EXPECT_EQ(sputnik->position, Vector3(-1600, 0, 0)) << "out of sight until 28.1 s";
  EXPECT_NEAR(cameraX(scene), 1200, 1e-3);
  runTo(&scene, r, tickOf(28.1));
  const float s0 = firstP(28.1, 43.1);
  EXPECT_NEAR(sputnik->position.x, 1800 - 600 * s0, 1e-3);
  EXPECT_NEAR(sputnik->position.y, -300 + 660 * s0, 1e-3);
  EXPECT_NEAR(sputnik->scale.x, 1 - 0.5f * s0, 1e-6);
  EXPECT_NEAR(sputnik->rotation.z, PI * s0, 1e-6);
  runTo(&scene, r, 36.0);
  EXPECT_NEAR(cameraX(scene), 1400, 1e-3);
  const float s1 = float((36.0 - 28.1) / 15);
  EXPECT_NEAR(sputnik->position.x, 1800 - 600 * s1, 1e-2);
  EXPECT_NEAR(sputnik->position.y, -300 + 660 * s1, 1e-2);
  EXPECT_LT(std::fabs(sputnik->position.x - cameraX(scene)), 400.0f) << "in the view";
  EXPECT_LT(std::fabs(sputnik->position.y), 300.0f);
  runTo(&scene, r, 44.0);
  const float sl = lastP(28.1, 43.1);
  EXPECT_NEAR(sputnik->position.x, 1800 - 600 * sl, 1e-3);
  EXPECT_GT(sputnik->position.x, 1200.0f) << "just short of its end";
  EXPECT_NEAR(sputnik->position.y, -300 + 660 * sl, 1e-3);
  EXPECT_LT(sputnik->position.y, 360.0f);
  EXPECT_NEAR(sputnik->scale.x, 1 - 0.5f * sl, 1e-6);
  EXPECT_GT(sputnik->scale.x, 0.5f);
  EXPECT_NEAR(sputnik->scale.y, 1 - 0.5f * sl, 1e-6);
  EXPECT_NEAR(sputnik->rotation.z, PI * sl, 1e-6);
  EXPECT_LT(sputnik->rotation.z, PI);
  runTo(&scene, r, 47.5);
  EXPECT_NEAR(sputnik->position.x, 1800 - 600 * sl, 1e-3) << "where the last tick left it";
  EXPECT_NEAR(hero->position.x, 1200 * ql, 1e-3);
}

namespace {

// The portal and supernova scenes, with the red and the cyan star fields too.
class PortalTimeline : public BlackHoleTimeline {
 protected:
  void SetUp() override {
    BlackHoleTimeline::SetUp();
    for (const char* name : {"starfieldRed:0", "starfieldCyan:0"}) engine->pResourceManager->addResource(name, white->skins[0]);
  }
  static Renderable* at(const std::vector<OxaBase*>& layer, size_t i) { return static_cast<Renderable*>(layer[i]); }
  // A scene that begins with the ship's arrival through a portal, from its start until the
  // portal has closed at 8.5 s: the camera still until the portal opens at the arrival's place
  // at 1.1 s, mirrored; the ship out of it at 3.1 s already at its blended place (over the rest
  // of the layer), growing from nothing through six slowing turns to just short of its stop,
  // the camera on its mark by 6.1 s, when the portal, open until then, closes over two seconds.
  // The ship, or null after a failure.
  template <class Scene>
  Spaceship360* expectPortalArrival(Scene& scene, Recorder& r, const PortalArrival& a, const char* shipOver) {
    const float cameraStart = cameraX(scene);
    runTo(&scene, r, before(1.1));
    EXPECT_EQ(scene.portal, nullptr);
    EXPECT_FLOAT_EQ(cameraX(scene), cameraStart) << "no glide before the ship";
    runTo(&scene, r, tickOf(1.1));
    Portal* portal = scene.portal;
    if (!portal) {
      ADD_FAILURE() << "no portal at 1.1 s";
      return nullptr;
    }
    EXPECT_EQ(layerOf(scene).back(), portal);
    EXPECT_EQ(portal->position, a.at);
    EXPECT_EQ(portal->size, 2.0f);
    EXPECT_EQ(portal->color, a.portalColour);
    EXPECT_TRUE(portal->bFlipped);
    EXPECT_EQ(portal->state, Portal::OPENING);
    runTo(&scene, r, before(3.1));
    EXPECT_EQ(scene.pSpeaker, nullptr);
    runTo(&scene, r, tickOf(3.1));
    auto* ship = dynamic_cast<Spaceship360*>(scene.pSpeaker);
    if (!ship) {
      ADD_FAILURE() << "no ship at 3.1 s";
      return nullptr;
    }
    EXPECT_EQ(layerOf(scene).back(), ship) << shipOver;
    const Vector3 glide = a.shipTo - a.at;
    const auto expectOnTheGlide = [&](float p, const char* when) {
      EXPECT_NEAR(ship->position.x, a.at.x + glide.x * easingCurve(3, p), 1e-3) << when;
      EXPECT_NEAR(ship->position.y, a.at.y + glide.y * easingCurve(3, p), 1e-4) << when;
    };
    const float p0 = firstP(3.1, 6.1);
    expectOnTheGlide(p0, "at its blended place in its first frame");
    EXPECT_NEAR(ship->scale.x, easeOut(p0), 1e-6);
    EXPECT_NEAR(ship->scale.y, easeOut(p0), 1e-6);
    expectHeading(ship, -12 * PI + 12 * PI * easeOut(p0), "the first of six turns");
    EXPECT_EQ(ship->thrust.value, 0.25f);
    runTo(&scene, r, before(6.1));
    EXPECT_EQ(portal->state, Portal::OPENING);
    EXPECT_FLOAT_EQ(portal->scale.x, 2.0f) << "open";
    runTo(&scene, r, tickOf(6.1));
    EXPECT_EQ(portal->state, Portal::CLOSING);
    const float pl = lastP(3.1, 6.1);
    expectOnTheGlide(pl, "on its last tick");
    EXPECT_LT(ship->position.x, a.shipTo.x) << "just short of its stop";
    EXPECT_NEAR(ship->scale.x, easeOut(pl), 1e-6);
    EXPECT_LT(ship->scale.x, 1.0f);
    expectHeading(ship, -12 * PI + 12 * PI * easeOut(pl), "just under facing right");
    EXPECT_NEAR(cameraX(scene), a.cameraX, 1e-3) << "on the ship";
    runTo(&scene, r, 8.5);
    EXPECT_EQ(portal->scale.x, 0.0f) << "closed";
    expectOnTheGlide(pl, "where the glide left it");
    return ship;
  }
};

// A portal flight's own look and lines; the rest of the script is the two's.
struct Flight {
  const char* name;
  std::function<CutscenePortalFlight*()> make;
  int32_t starStyle;
  const char* starSkin;
  uint32_t portalColour;
  std::vector<Step> lines;
  double speechAt;  // the pilot's one line
  TextId speech;
};

std::vector<Flight> flights() {
  std::vector<Step> invader;
  speech(invader, 2.1, false, 2);
  invader.push_back({4.1, tid::CUTSCENEINVADEREND2, nullptr, 2});
  std::vector<Step> burger{{2.1, tid::CUTSCENEBURGERHQ1INTRO, nullptr, 3}};
  speech(burger, 7.1, false, 2);
  std::vector<Step> milkyWay;
  speech(milkyWay, 1.1, false, 3);
  return {
      {"invader end", [] { return new CutsceneInvaderEnd(); }, 2, "starfieldGreen:0", 0xFF008000u, invader, 2.1,
       tid::CUTSCENEINVADEREND1},
      {"burger HQ intro", [] { return new CutsceneBurgerHQIntro(); }, 0, "starfield:0", 0xFF8000FFu, burger, 7.1,
       tid::CUTSCENEBURGERHQ2INTRO},
      {"milky way intro", [] { return new CutsceneMilkyWayIntro(); }, 3, "starfieldCyan:0", 0xFF0080FFu, milkyWay, 1.1,
       tid::CUTSCENEMILKYWAYINTRO1},
  };
}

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

// Every flight: the theme, the class's lines, the whoosh at 6.1 s, the portal's closing sound
// as the ship is gone at 9.1 s, the cover at 11.1 s and the end at 13.1 s; the line over the
// ship shows its text, opening to the right.
TEST_F(PortalTimeline, PortalFlights) {
  for (const Flight& f : flights()) {
    coverTargets().clear();
    std::unique_ptr<CutscenePortalFlight> scene(f.make());
    EXPECT_EQ(scene->pMusic, stream("musicTheme")) << f.name;
    EXPECT_EQ(scene->pSpeakerAlt, nullptr) << f.name;
    std::vector<Step> steps = f.lines;
    for (const Step& s : std::vector<Step>{{6.1, NONE, "sound plasmaMiss", 0},
                                           {CutscenePortalFlight::GONE_TIME, NONE, "sound portalDisappear", 0},
                                           {CutscenePortalFlight::COVER_TIME, NONE, "cover 1", 0},
                                           {CutscenePortalFlight::DONE_TIME, NONE, "done", 0}})
      steps.push_back(s);
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
    Recorder r;
    runTo(scene.get(), r, 13.5);
    EXPECT_EQ(r.lines, expect(steps)) << f.name;

    std::unique_ptr<CutscenePortalFlight> again(f.make());
    Recorder q;
    runTo(again.get(), q, tickOf(f.speechAt));
    auto* bubble = dynamic_cast<SpeechBubble*>(again->pSpeaker->follower.get());
    ASSERT_NE(bubble, nullptr) << f.name;
    EXPECT_EQ(shown(bubble), unbroken(text(f.speech))) << f.name;
    EXPECT_EQ(bubble->scale.x, 1.0f) << f.name;
  }
}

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
    auto* stars = dynamic_cast<Starfield*>(layer[0]);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->style, f.starStyle);
    EXPECT_FALSE(stars->bHyperspace);
    EXPECT_EQ(stars->pSkin, skin(f.starSkin));
    auto* portal = dynamic_cast<Portal*>(layer[1]);
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(scene->portal, portal);
    EXPECT_EQ(portal->position, Vector3(3200, 0, 0));
    EXPECT_EQ(portal->size, 2.0f);
    EXPECT_EQ(portal->color, f.portalColour);
    EXPECT_FALSE(portal->bFlipped);
    EXPECT_EQ(portal->state, Portal::OPEN);
    EXPECT_EQ(portal->stateGoto, Portal::OPEN);
    auto* ship = dynamic_cast<Spaceship360*>(layer[2]);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(scene->pSpeaker, ship);
    EXPECT_EQ(ship->position, Vector3(-1600, 0, 0));
    EXPECT_EQ(ship->thrust.value, 1.0f);
    EXPECT_EQ(ship->thrust.rate, 0.5f);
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
    EXPECT_EQ(layerOf(*scene), (std::vector<OxaBase*>{stars, portal})) << "the ship is gone";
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

// The burger headquarters and its bubbles.
class BurgerHQTimeline : public PortalTimeline {
 protected:
  static std::vector<FoodBubbleSprite*> bubblesOf(const CutsceneBurgerHQ& c) { return children<FoodBubbleSprite>(c.bubbleLayer); }
  // The tick on which bubble i, made 50 units further right than the one before it, passes the
  // first burger: the drift of 150 units a second runs from the tick of its cue on, a full
  // step each tick, and these steps are exact in single precision.
  static double popTick(int i) {
    const int sixtyFourths = 64 * (640 + 50 * i);  // the start in 1/64 units; 150 of them a tick
    return tickOf(CutsceneBurgerHQ::BUBBLES_TIME) + (sixtyFourths / 150) * STEP;
  }
};

// Who says CUTSCENEBURGERHQ1 to 21, when and for how long: the narration in captions, the ship
// in bubbles.
struct HQLine {
  double t;
  bool bCaption;
  double seconds;
};
constexpr HQLine HQ_DIALOGUE[] = {
    {8.1, false, 3},  {12.1, false, 3}, {23.1, false, 3}, {27.1, true, 4},  {32.1, true, 4},  {37.1, true, 4},
    {42.1, false, 3}, {46.1, false, 4}, {51.1, false, 4}, {56.1, false, 4}, {61.1, false, 2}, {64.1, true, 2},
    {67.1, true, 4},  {73.1, true, 4},  {78.1, false, 2}, {81.1, true, 4},  {86.1, true, 4},  {91.1, true, 4},
    {96.1, true, 4},  {103.1, true, 3}, {127.1, true, 3}};
static_assert(std::size(HQ_DIALOGUE) == 21);

}  // namespace

// The headquarters' record: the blue portal, its sounds and the hum at 1.1 s, the ship and a
// skid at 3.1 s, the portal's closing at 6.1 s, the 21 lines in the order of their texts (the
// ship's as bubbles, the narration's as captions), the droid at 107.1 s, one pop for each of
// the 32 bubbles as it passes the first burger, the cover at 131.1 s and the end at 133.1 s; no
// music and no second speaker of its own.
TEST_F(BurgerHQTimeline, BurgerHQ) {
  CutsceneBurgerHQ scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeaker, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  // The record's times are too coarse this late to tell one tick from the next: each bubble
  // is seen to go on its own tick, and not a tick before.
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
  std::vector<Step> steps = {{1.1, NONE, "portal", 0},           {1.1, NONE, "sound plasmaMiss", 0},
                             {1.1, NONE, "sound portalAppear", 0}, {3.1, NONE, "drawable", 0},
                             {3.1, NONE, "sound skid", 0},          {6.1, NONE, "sound portalDisappear", 0}};
  for (size_t i = 0; i < std::size(HQ_DIALOGUE); ++i) {
    const HQLine& s = HQ_DIALOGUE[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENEBURGERHQ1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
  }
  steps.push_back({CutsceneBurgerHQ::DROID_TIME, NONE, "drawable", 0});
  for (int i = 0; i < CutsceneBurgerHQ::BUBBLE_COUNT; ++i) steps.push_back({popTick(i), NONE, "sound bubblePop", 0});
  steps.push_back({CutsceneBurgerHQ::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneBurgerHQ::DONE_TIME, NONE, "done", 0});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return tickOf(a.time) < tickOf(b.time); });
  EXPECT_EQ(r.lines, expect(steps));
  EXPECT_TRUE(bubblesOf(scene).empty()) << "every bubble popped before the end";
}

// Each of the ship's bubbles shows its own text and opens to the left of it; each caption is
// the narration's line of its cue.
TEST_F(BurgerHQTimeline, BurgerHQTextsAndWhoSaysThem) {
  CutsceneBurgerHQ scene;
  Recorder r;
  for (size_t i = 0; i < std::size(HQ_DIALOGUE); ++i) {
    const HQLine& c = HQ_DIALOGUE[i];
    const TextId id = TextId(tid::CUTSCENEBURGERHQ1 + int(i));
    runTo(&scene, r, tickOf(c.t));
    if (c.bCaption) {
      EXPECT_EQ(int(BasicLink::count(scene.pCaption)), symbols(id)) << c.t;
      continue;
    }
    SpeechBubble* newest = nullptr;
    for (OxaBase* o = scene.pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* b = dynamic_cast<SpeechBubble*>(o)) newest = b;
    ASSERT_NE(newest, nullptr) << c.t;
    EXPECT_EQ(shown(newest), unbroken(text(id))) << c.t;
    EXPECT_EQ(scene.pSpeaker->follower.get(), newest) << c.t;
    EXPECT_EQ(newest->scale.x, -1.0f) << c.t << ": opens to the left";
  }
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
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 3);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfieldCyan:0"));
  auto* sun = dynamic_cast<Sun*>(layer[1]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(-2000, 0, 0));
  EXPECT_EQ(sun->scale.x, 2.0f);
  EXPECT_EQ(sun->color, 0xFFFFFFFFu);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona1:0"));
  EXPECT_EQ(sun->corona->scale.x, 4.0f);
  EXPECT_EQ(sun->corona->color, 0xFF00FF00u);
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

// Ticks of half a second, the longest the clock allows: the tick that passes 1.1 s makes the
// portal and the one that passes 3.1 s makes the ship and runs the first step of its flight;
// a tick that carries several bubbles past the first burger pops them all.
TEST_F(BurgerHQTimeline, BurgerHQInLongTicks) {
  CutsceneBurgerHQ scene;
  Recorder r;
  runTo(&scene, r, 1.5, 0.5);
  EXPECT_NE(scene.portal, nullptr);
  runTo(&scene, r, 3.5, 0.5);
  ASSERT_NE(scene.pSpeaker, nullptr);
  const float u = Cutscene::progress(3.5, 3.1, 6.1);
  EXPECT_NEAR(scene.pSpeaker->position.x, -1200 + 1000 * easingCurve(3, u), 1e-3);
  EXPECT_NEAR(scene.pSpeaker->scale.x, easeOut(u), 1e-6);
  runTo(&scene, r, 112.5, 0.5);
  ASSERT_EQ(bubblesOf(scene).size(), 32u);
  // 75 units a tick: at least one bubble, 50 apart, passes in every tick once the first one
  // arrives, and sometimes two.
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
}

// The supernova's record: the red portal, its sounds and the whoosh at 1.1 s, the ship and a
// skid at 3.1 s, the portal's closing at 6.1 s, the first blast at 11.1 s, the 24 lines in the
// order of their texts, the explosion's three rings, flash and blast at 112.1 s, the cover at
// 115.1 s and the end at 116.1 s; no music of its own. The star's pulses, each a blast of its
// own, come a second after 22.1 s and then at the intervals they draw, 0.75 s to 2 s apart
// until the countdown, which carries on from the last interval, and shrinks them to a tenth of
// a second from 111.1 s; none comes after the explosion. The tests accept a tick either way.
TEST_F(PortalTimeline, Supernova) {
  CutsceneSupernova scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeaker, nullptr);
  Recorder r;
  // A pulse resets the timer in its tick.
  std::vector<double> pulses;
  while (scene.time + 1e-9 < 116.5) {
    runTo(&scene, r, scene.time + STEP);
    if (scene.time >= CutsceneSupernova::PULSES_TIME && scene.time < CutsceneSupernova::EXPLOSION_TIME &&
        scene.pulseTimer == 0)
      pulses.push_back(scene.time);
  }
  struct Said {
    double t;
    bool bCaption;
    double seconds;
  };
  // CUTSCENESUPERNOVA1 to 24.
  const Said dialogue[] = {
      {8.1, false, 2},  {13.1, false, 2}, {19.1, true, 3},  {27.1, true, 3},   {35.1, false, 2}, {39.1, false, 3},
      {43.1, true, 3},  {47.1, true, 3},  {51.1, true, 3},  {55.1, false, 3},  {59.1, false, 4}, {64.1, false, 3},
      {68.1, true, 3},  {72.1, true, 4},  {77.1, true, 3},  {81.1, true, 3},   {85.1, true, 3},  {89.1, false, 3},
      {93.1, true, 3},  {97.1, true, 3},  {101.1, true, 3}, {105.1, true, 2},  {108.1, true, 2}, {112.1, true, 3}};
  ASSERT_EQ(std::size(dialogue), 24u);
  std::vector<Step> steps = {{1.1, NONE, "portal", 0},           {1.1, NONE, "sound plasmaMiss", 0},
                             {1.1, NONE, "sound portalAppear", 0}, {3.1, NONE, "drawable", 0},
                             {3.1, NONE, "sound skid", 0},          {6.1, NONE, "sound portalDisappear", 0}};
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENESUPERNOVA1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
    if (s.t == 8.1) steps.push_back({11.1, NONE, "sound supernovaBlast", 0});
  }
  for (int i = 0; i < 4; ++i) steps.push_back({CutsceneSupernova::EXPLOSION_TIME, NONE, "drawable", 0});
  steps.push_back({CutsceneSupernova::EXPLOSION_TIME, NONE, "sound explosionBoss", 0});
  steps.push_back({CutsceneSupernova::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneSupernova::DONE_TIME, NONE, "done", 0});
  // The pulses' blasts apart from the rest: one for each pulse.
  std::vector<std::string> rest;
  size_t blasts = 0;
  for (const std::string& line : r.lines) {
    if (std::stod(line) >= CutsceneSupernova::PULSES_TIME && line.ends_with(" sound supernovaBlast")) ++blasts;
    else rest.push_back(line);
  }
  EXPECT_EQ(rest, expect(steps));
  EXPECT_EQ(blasts, pulses.size());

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
TEST_F(PortalTimeline, SupernovaSceneShipAndStar) {
  CutsceneSupernova scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 2u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 1);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfieldRed:0"));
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
TEST_F(PortalTimeline, SupernovaShakesTheGameViewOnlyWhenAGameRuns) {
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

// The escape's record: the engine's roar at 0.1 s, the scream over the ship at 2.1 s, the
// rumble as the ship is pulled in at 6.1 s, the cover at 11.1 s and the end at 13.1 s. The
// scene brings the theme and has no second speaker.
TEST_F(PortalTimeline, SupernovaEscape) {
  CutsceneSupernovaEnd scene;
  EXPECT_EQ(scene.pMusic, stream("musicTheme"));
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 13.5);
  std::vector<Step> steps{{0.1, NONE, "sound hyperspaceEngine", 0}};
  speech(steps, 2.1, false, 2);
  steps.push_back({6.1, NONE, "sound rumble", 0});
  steps.push_back({CutsceneSupernovaEnd::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneSupernovaEnd::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));

  CutsceneSupernovaEnd again;
  Recorder q;
  runTo(&again, q, tickOf(2.1));
  auto* bubble = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(shown(bubble), unbroken(text(tid::CUTSCENESUPERNOVAEND1)));
  EXPECT_EQ(bubble->scale.x, 1.0f) << "opening to the right";
}

// The scene back to front: the red star field, the black swirl four screens right, the ship two
// screens left with its flame ten times its length. The flame holds until 3.1 s and is back to
// its length 2 s later; the ship crosses to the swirl at constant speed from 0.1 s to 8.1 s as
// the camera glides there by 8 s, shrinks in ever faster turns from 6.1 s, moving on until 8.1
// s and then in place, and is gone at 9.1 s, once; the swirl stays to the end.
TEST_F(PortalTimeline, SupernovaEscapeSceneAndShip) {
  CutsceneSupernovaEnd scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 3u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 1);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfieldRed:0"));
  auto* swirl = dynamic_cast<EnergyPullEffect*>(layer[1]);
  ASSERT_NE(swirl, nullptr);
  EXPECT_EQ(swirl->centre, Vector3(3200, 0, 0));
  EXPECT_EQ(swirl->maxScale, 6.0f);
  EXPECT_EQ(swirl->particleSkin, skin("energyPull:2")) << "the black kind";
  EXPECT_EQ(swirl->color, 0xFF000000u);
  EXPECT_EQ(swirl->emitRate, 1.0);
  EXPECT_EQ(swirl->growRate, 10.0);
  auto* ship = dynamic_cast<Spaceship360*>(layer[2]);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(scene.pSpeaker, ship);
  EXPECT_EQ(ship->position, Vector3(-1600, 0, 0));
  EXPECT_EQ(ship->thrust.value, 10.0f);
  EXPECT_EQ(ship->thrust.rate, 0.5f);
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
  EXPECT_EQ(layerOf(scene), (std::vector<OxaBase*>{stars, swirl})) << "the ship is gone";
  runTo(&scene, r, 13.5);
  EXPECT_EQ(layerOf(scene), (std::vector<OxaBase*>{stars, swirl})) << "the swirl to the end";
  EXPECT_FLOAT_EQ(swirl->scale.x, 6.0f);
}

namespace {

// The return's chickens, in drawing order.
std::vector<ViruvorPuppet*> chickensOf(const CutsceneReturnToViruvorGalaxy& scene) {
  std::vector<ViruvorPuppet*> out;
  for (OxaBase* o = scene.puppetLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
    out.push_back(static_cast<ViruvorPuppet*>(o));
  return out;
}

}  // namespace

// The return's record: the pilot's four lines over the ship, the narration's four captions and
// "You were saying?", in the order of their texts, none flipped; the chickens' plucks from a
// tenth of a second after 35.1 s, one start a pair, a pair every seven ticks; the cover at 47.1
// s, fading the current music, and the end at 48.1 s. No music of its own, no second speaker.
TEST_F(PortalTimeline, ReturnToTheChickensGalaxy) {
  CutsceneReturnToViruvorGalaxy scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 48.5);
  std::vector<std::string> plucks, rest;
  for (const std::string& line : r.lines) (line.ends_with(" sound viruvorPluck") ? plucks : rest).push_back(line);
  struct Said {
    double t;
    bool bCaption;
    double seconds;
  };
  // CUTSCENERETURNTOVIRUVORGALAXY1 to 9.
  const Said dialogue[] = {{5.1, false, 2},  {8.1, false, 3},  {11.1, false, 3}, {15.1, false, 3}, {19.1, true, 2},
                           {22.1, true, 3},  {26.1, true, 3},  {30.1, true, 4},  {43.1, false, 3}};
  std::vector<Step> steps;
  for (size_t i = 0; i < std::size(dialogue); ++i) {
    const Said& s = dialogue[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENERETURNTOVIRUVORGALAXY1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
  }
  steps.push_back({CutsceneReturnToViruvorGalaxy::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneReturnToViruvorGalaxy::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(rest, expect(steps));
  ASSERT_FALSE(plucks.empty());
  EXPECT_EQ(plucks.front(), formatString("%.4g sound viruvorPluck", tickOf(CutsceneReturnToViruvorGalaxy::STREAM_START) + 6 * STEP));
  EXPECT_GT(std::stod(plucks.back()), CutsceneReturnToViruvorGalaxy::DONE_TIME) << "on until the scene is taken down";
  EXPECT_EQ(BasicLink::count(scene.puppetLayer), 2 * int(plucks.size())) << "a pair for each start";

  CutsceneReturnToViruvorGalaxy again;
  Recorder q;
  for (const size_t i : {0u, 1u, 2u, 3u, 8u}) {
    runTo(&again, q, tickOf(dialogue[i].t));
    auto* newest = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
    ASSERT_NE(newest, nullptr) << dialogue[i].t;
    EXPECT_EQ(shown(newest), unbroken(text(TextId(tid::CUTSCENERETURNTOVIRUVORGALAXY1 + int(i))))) << dialogue[i].t;
    EXPECT_EQ(newest->scale.x, 1.0f) << dialogue[i].t;
  }
}

// The scene back to front: the plain star field, the planet a screen right, the chickens'
// layer above it, the ship two screens left below nothing, its thrust low; the camera on the
// origin until 2.1 s. From 2.1 s to 5.1 s the ship spins in from just off the left edge,
// growing from nothing through six slowing turns, to half a screen right, the camera gliding to
// a quarter screen; from 5.1 s the camera glides on to three quarters of a screen, and the ship
// stays where the glide left it. No span writes its end value.
TEST_F(PortalTimeline, ReturnToTheChickensGalaxySceneAndShip) {
  CutsceneReturnToViruvorGalaxy scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 4u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 0);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfield:0"));
  auto* planet = at(layer, 1);
  EXPECT_EQ(planet->pSkin, skin("planets:2"));
  EXPECT_EQ(planet->position, Vector3(800, 0, 0));
  EXPECT_EQ(layer[2], scene.puppetLayer);
  EXPECT_EQ(scene.puppetLayer->getFirstChild(), nullptr);
  auto* ship = dynamic_cast<Spaceship360*>(layer[3]);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(scene.pSpeaker, ship);
  EXPECT_EQ(ship->position, Vector3(-1600, 0, 0));
  EXPECT_EQ(ship->thrust.value, 0.25f);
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
TEST_F(PortalTimeline, ReturnToTheChickensGalaxyStream) {
  CutsceneReturnToViruvorGalaxy scene;
  auto liveChannels = [&] {
    int n = 0;
    for (BasicLink* e = engine->liveObjects.firstChild; e; e = e->next)
      if (dynamic_cast<SoundChannel*>(static_cast<ObjectLink*>(e)->target)) ++n;
    return n;
  };
  EXPECT_EQ(liveChannels(), 0);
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
    EXPECT_GE(c->appearRate, 0.75 / 15 - 1e-9);
    EXPECT_LT(c->appearRate, 1.0 / 15);
    EXPECT_LE(std::fabs(c->rotation.z), PI / 8 + 1e-6f);
    EXPECT_NEAR(c->appearProgress, c->appearRate * 0.35, 1e-6) << "moved in the tick it came out";
    EXPECT_GT(c->scale.x, 0.0f);
    EXPECT_NEAR(c->scale.x, c->appearProgress * c->appearProgress, 1e-7);
    const Vector3 way = blendVectorByStyle(c->origin, ship, c->appearProgress, 2);
    EXPECT_NEAR(c->base.x, way.x, 1e-2);
    EXPECT_NEAR(c->base.y, way.y, 1e-2);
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
  EXPECT_EQ(liveChannels(), 0) << "the plucks' channel objects are gone";
  for (ViruvorPuppet* c : first) {
    EXPECT_GT(c->appearProgress, 0.6f) << "the first ones far along";
    EXPECT_LT(c->appearProgress, 1.0f) << "none at the ship";
    const Vector3 way = blendVectorByStyle(c->origin, ship, c->appearProgress, 2);
    EXPECT_NEAR(c->base.x, way.x, 1e-2) << "steering at the ship";
  }
}

namespace {

// Who says CUTSCENESOLARSYSTEM1 to 9, when and for how long: the narration in captions, the
// pilot in bubbles over the ship.
constexpr HQLine SOLAR_DIALOGUE[] = {{7.1, false, 3},  {11.1, false, 3}, {18.1, true, 3},
                                     {23.1, false, 2}, {27.1, false, 9}, {37.1, true, 2},
                                     {40.1, true, 3},  {45.1, false, 2}, {48.1, true, 5}};
static_assert(std::size(SOLAR_DIALOGUE) == 9);

// The solar system's ship, egg cannon and camera on its own clock, as the script gives them.
struct SolarSystemTimeline : PortalTimeline {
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

// The solar system's record: the pilot's six lines over the ship and the narration's three
// captions, in the order of their texts, each bubble with its beep; the cover at 54.1 s and the
// end at 56.1 s. Nothing else appears and no other sound plays. No music of its own and no
// second speaker; the ship's lines show their texts and open to its right.
TEST_F(SolarSystemTimeline, SolarSystem) {
  CutsceneSolarSystem scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 56.5);
  std::vector<Step> steps;
  for (size_t i = 0; i < std::size(SOLAR_DIALOGUE); ++i) {
    const HQLine& s = SOLAR_DIALOGUE[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENESOLARSYSTEM1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
  }
  steps.push_back({CutsceneSolarSystem::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneSolarSystem::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));

  CutsceneSolarSystem again;
  Recorder q;
  for (size_t i = 0; i < std::size(SOLAR_DIALOGUE); ++i) {
    const HQLine& s = SOLAR_DIALOGUE[i];
    if (s.bCaption) continue;
    runTo(&again, q, tickOf(s.t));
    auto* newest = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
    ASSERT_NE(newest, nullptr) << s.t;
    EXPECT_EQ(shown(newest), unbroken(text(TextId(tid::CUTSCENESOLARSYSTEM1 + int(i))))) << s.t;
    EXPECT_EQ(newest->scale.x, 1.0f) << s.t;
    EXPECT_GT(newest->position.x, again.pSpeaker->position.x) << s.t << ": to the ship's right";
  }
}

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
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 0);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfield:0"));
  auto* sun = dynamic_cast<Sun*>(layer[1]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(0, 150, 0));
  EXPECT_EQ(sun->scale.x, 1.5f);
  EXPECT_EQ(sun->scale.y, 1.5f);
  EXPECT_EQ(sun->color, 0xFFFFFFFFu);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona2:0"));
  EXPECT_EQ(sun->corona->scale.x, 2.0f);
  EXPECT_EQ(sun->corona->color, 0x80FF8000u);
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
  auto* ship = dynamic_cast<Spaceship360*>(layer[5]);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(scene.pSpeaker, ship);
  EXPECT_EQ(ship->position, Vector3(-1600, 0, 0));
  EXPECT_EQ(ship->thrust.value, 1.0f);
  EXPECT_EQ(ship->thrust.rate, 0.5f);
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

namespace {

// Who says CUTSCENEMILKYWAY1 to 12, when and for how long: the narration in captions, the ship
// in bubbles that open to its right.
constexpr HQLine MILKY_WAY_DIALOGUE[] = {
    {10.1, false, 3}, {14.1, false, 3}, {18.1, true, 3},  {22.1, true, 4},  {27.1, true, 4},  {32.1, true, 3},
    {36.1, false, 2}, {39.1, false, 2}, {42.1, false, 3}, {46.1, false, 3}, {55.1, false, 2}, {58.1, false, 3}};
static_assert(std::size(MILKY_WAY_DIALOGUE) == 12);

// The ship's looks about: half a turn over half a second from `start`, to face left or back to
// face right, the later four each to a whistle at its start.
struct Look {
  double start;
  bool bBack;
  bool bWhistle;
};
constexpr Look MILKY_WAY_LOOKS[] = {{8.1, false, false},  {9.1, true, false}, {50.1, false, true},
                                    {50.6, true, true},   {51.6, false, true}, {53.1, true, true}};

}  // namespace

// The Milky Way's record: the violet portal, its sounds and the hum at 1.1 s, the ship and a
// skid at 3.1 s, the portal's closing at 6.1 s, the 12 lines in the order of their texts, the
// four whistles, the cover at 62.1 s and the end at 64.1 s; no music and no second speaker of
// its own, and no ship before 3.1 s.
TEST_F(PortalTimeline, MilkyWay) {
  CutsceneMilkyWay scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeaker, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 64.5);
  std::vector<Step> steps = {{1.1, NONE, "portal", 0},           {1.1, NONE, "sound plasmaMiss", 0},
                             {1.1, NONE, "sound portalAppear", 0}, {3.1, NONE, "drawable", 0},
                             {3.1, NONE, "sound skid", 0},          {6.1, NONE, "sound portalDisappear", 0}};
  for (size_t i = 0; i < std::size(MILKY_WAY_DIALOGUE); ++i) {
    const HQLine& s = MILKY_WAY_DIALOGUE[i];
    if (s.bCaption) steps.push_back({s.t, TextId(tid::CUTSCENEMILKYWAY1 + int(i)), nullptr, s.seconds});
    else speech(steps, s.t, false, s.seconds);
  }
  for (const Look& l : MILKY_WAY_LOOKS)
    if (l.bWhistle) steps.push_back({l.start, NONE, "sound whistle", 0});
  steps.push_back({CutsceneMilkyWay::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneMilkyWay::DONE_TIME, NONE, "done", 0});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return tickOf(a.time) < tickOf(b.time); });
  EXPECT_EQ(r.lines, expect(steps));
}

// Each of the ship's bubbles shows its own text and opens to the right of it; each caption is
// the narration's line of its cue.
TEST_F(PortalTimeline, MilkyWayTextsAndWhoSaysThem) {
  CutsceneMilkyWay scene;
  Recorder r;
  for (size_t i = 0; i < std::size(MILKY_WAY_DIALOGUE); ++i) {
    const HQLine& c = MILKY_WAY_DIALOGUE[i];
    const TextId id = TextId(tid::CUTSCENEMILKYWAY1 + int(i));
    runTo(&scene, r, tickOf(c.t));
    if (c.bCaption) {
      EXPECT_EQ(int(BasicLink::count(scene.pCaption)), symbols(id)) << c.t;
      continue;
    }
    auto* bubble = dynamic_cast<SpeechBubble*>(scene.pSpeaker->follower.get());
    ASSERT_NE(bubble, nullptr) << c.t;
    EXPECT_EQ(shown(bubble), unbroken(text(id))) << c.t;
    EXPECT_EQ(layerOf(scene).back(), bubble) << c.t;
    EXPECT_EQ(bubble->scale.x, 1.0f) << c.t << ": opens to the right";
  }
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
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 0);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->pSkin, skin("starfield:0"));
  auto* sun = dynamic_cast<Sun*>(layer[1]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(-400, 300, 0));
  EXPECT_EQ(sun->scale.x, 2.0f);
  EXPECT_EQ(sun->color, 0xFFFFFFFFu);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona2:0"));
  EXPECT_EQ(sun->corona->scale.x, 4.0f);
  EXPECT_EQ(sun->corona->color, 0xFFFFFF00u);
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

// Ticks of half a second, the longest the clock allows: the tick that passes 1.1 s makes the
// portal, the one that passes 3.1 s makes the ship and runs the first step of its arrival, and
// each tick that passes a whistle also runs the first step of its look.
TEST_F(PortalTimeline, MilkyWayInLongTicks) {
  CutsceneMilkyWay scene;
  Recorder r;
  runTo(&scene, r, 1.5, 0.5);
  EXPECT_NE(scene.portal, nullptr);
  runTo(&scene, r, 3.5, 0.5);
  ASSERT_NE(scene.pSpeaker, nullptr);
  const float u = Cutscene::progress(3.5, 3.1, 6.1);
  EXPECT_NEAR(scene.pSpeaker->position.x, -1200 + 1200 * easingCurve(3, u), 1e-3);
  EXPECT_NEAR(scene.pSpeaker->scale.x, easeOut(u), 1e-6);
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
}

namespace {

// The first screen of the ending: a fixed camera, the wrecked cannon at a quarter of a half
// screen right of the centre, the ship watching from the left.
struct VictoryTimeline : PortalTimeline {
  // The three shakes of the cannon: start, length and how often the phase angle runs round 2 pi.
  struct Shake {
    double start, seconds;
    float turns;
  };
  static constexpr Shake SHAKES[] = {{1.0, 0.5, 1.0f}, {3.0, 1.0, 1.0f}, {5.0, 2.0, 2.0f}};
  // Where a shake puts the cannon on the tick at `now`: the amplitude falls off with u and the
  // phase is the angle less its whole units.
  static Vector3 shaken(const Shake& s, double now) {
    const float u = float((now - s.start) / s.seconds);
    const float angle = s.turns * 2 * PI * u;
    const float phase = angle - std::floor(angle);
    const float a = 1 - u;
    return Vector3(100 + a * std::cos(6 * PI * (phase - 0.25f)), a * std::sin(4 * PI * (phase - 0.25f)), 0);
  }
  // The blast's bursts: the timer starts full and is set back to 0 at each, so with ticks of
  // 1/64 s the first comes on the blast's first tick and the next every fourth tick.
  static std::vector<double> burstTicks() {
    std::vector<double> v;
    for (double t = CutsceneWin1::BLAST_TIME; t < CutsceneWin1::BLAST_END; t += 4 * STEP) v.push_back(t);
    return v;
  }
};

}  // namespace

// Victory 1's record: a rumble at 1, 3 and 5 s; at 6 s the sparks and the flare at the barrel
// with the electric crackle; the ship's "Well...?" at 9 s; at 14 s the two explosions and one
// burst of six effects on every fourth tick until 14.5 s; the ship's cheer at 22 s, the caption
// at 26 s, the cover at 29 s and the end at 31 s. No music of its own, no second speaker; the
// first line hangs to the ship's left, the second to its right, each showing its text.
TEST_F(VictoryTimeline, Win1) {
  CutsceneWin1 scene;
  EXPECT_EQ(scene.pMusic, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 31.5);
  std::vector<Step> steps;
  for (const Shake& s : SHAKES) steps.push_back({s.start, NONE, "sound rumble", 0});
  steps.push_back({6.0, NONE, "drawable", 0});
  steps.push_back({6.0, NONE, "drawable", 0});
  steps.push_back({6.0, NONE, "sound electricSpark2", 0});
  speech(steps, 9.0, false, 2);
  for (const double t : burstTicks()) {
    for (int i = 0; i < 6; ++i) steps.push_back({t, NONE, "drawable", 0});
    if (t == CutsceneWin1::BLAST_TIME) {
      steps.push_back({t, NONE, "sound explosionBoss", 0});
      steps.push_back({t, NONE, "sound explosionMetalLarge", 0});
    }
  }
  speech(steps, 22.0, false, 2);
  steps.push_back({26.0, tid::CUTSCENEWIN1X3, nullptr, 2});
  steps.push_back({CutsceneWin1::COVER_TIME, NONE, "cover 1", 0});
  steps.push_back({CutsceneWin1::DONE_TIME, NONE, "done", 0});
  EXPECT_EQ(r.lines, expect(steps));
  EXPECT_EQ(burstTicks().size(), 8u);

  CutsceneWin1 again;
  Recorder q;
  const struct {
    double t;
    TextId text;
    bool bFlipped;
  } said[] = {{9.0, tid::CUTSCENEWIN1X1, true}, {22.0, tid::CUTSCENEWIN1X2, false}};
  for (const auto& s : said) {
    runTo(&again, q, tickOf(s.t));
    auto* newest = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
    ASSERT_NE(newest, nullptr) << s.t;
    EXPECT_EQ(shown(newest), unbroken(text(s.text))) << s.t;
    EXPECT_EQ(newest->scale.x, s.bFlipped ? -1.0f : 1.0f) << s.t;
    EXPECT_EQ(newest->position.x < again.pSpeaker->position.x, s.bFlipped) << s.t;
  }
}

// The scene back to front: the plain star field, the sun in the upper left corner with its
// orange corona, the ship small at (-180, 0) facing right at a quarter thrust, then the
// cannon's back and front at (100, 0). Each shake moves both pictures together, sampled on its
// ticks, and leaves them just off their rest until the next; the camera never moves.
TEST_F(VictoryTimeline, Win1SceneAndShakes) {
  CutsceneWin1 scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 5u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->style, 0);
  EXPECT_FALSE(stars->bHyperspace);
  auto* sun = dynamic_cast<Sun*>(layer[1]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(-400, 300, 0));
  EXPECT_EQ(sun->scale.x, 1.5f);
  EXPECT_EQ(sun->color, 0xFFFFFFFFu);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona2:0"));
  EXPECT_EQ(sun->corona->scale.x, 2.0f);
  EXPECT_EQ(sun->corona->color, 0x80FF8000u);
  auto* ship = dynamic_cast<Spaceship360*>(layer[2]);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(scene.pSpeaker, ship);
  EXPECT_EQ(ship->position, Vector3(-180, 0, 0));
  EXPECT_EQ(ship->scale.x, 0.25f);
  EXPECT_EQ(ship->scale.y, 0.25f);
  EXPECT_EQ(ship->heading, 0.0f);
  EXPECT_EQ(ship->thrust.value, 0.25f);
  EXPECT_EQ(ship->thrust.rate, 0.5f);
  ASSERT_EQ(layer[3], scene.back());
  ASSERT_EQ(layer[4], scene.front());
  EXPECT_EQ(scene.back()->pSkin, skin("eggCannonCutscene:0"));
  EXPECT_EQ(scene.front()->pSkin, skin("eggCannonCutscene:1"));
  EXPECT_EQ(scene.cannonWidth, float(scene.front()->pSkin->width));
  for (Renderable* part : {scene.back(), scene.front()}) EXPECT_EQ(part->position, Vector3(100, 0, 0));

  Recorder r;
  for (const Shake& s : SHAKES) {
    runTo(&scene, r, before(s.start));
    const Vector3 rest = scene.back()->position;
    EXPECT_EQ(scene.front()->position, rest) << s.start;
    // A third of the way in, where the phase's whole units differ from whole turns, and on
    // its last tick.
    for (const double now : {tickOf(s.start + s.seconds / 3), before(s.start + s.seconds)}) {
      runTo(&scene, r, now);
      SCOPED_TRACE(now);
      const Vector3 want = shaken(s, now);
      EXPECT_NEAR(scene.back()->position.x, want.x, 1e-4);
      EXPECT_NEAR(scene.back()->position.y, want.y, 1e-4);
      EXPECT_EQ(scene.front()->position, scene.back()->position) << "the two halves never part";
    }
    const Vector3 last = scene.back()->position;
    runTo(&scene, r, s.start + s.seconds + 0.25);
    EXPECT_EQ(scene.back()->position, last) << "kept after the shake";
    EXPECT_NE(last, Vector3(100, 0, 0)) << "never put back exactly";
    EXPECT_NEAR(last.x, 100, 0.05f);
  }
  EXPECT_EQ(cameraX(scene), 0.0f);
  EXPECT_EQ(scene.camera->position.y, 0.0f);
}

// At 6 s the sparks and the flare come between the cannon's pictures, at 0.4 of its width left
// of the front one's shaken place; at 14 s the view starts to shake and the bursts walk across
// the cannon from 0.4 of its width left of its rest to nearly as far right; the ship starts to
// race off at 22 s, speeding up, its thrust rising to full over two seconds.
TEST_F(VictoryTimeline, Win1SparksBlastAndShip) {
  CutsceneWin1 scene;
  Recorder r;
  runTo(&scene, r, tickOf(6.0));
  // The shake of that tick comes first: the sparks fly from where it put the cannon.
  const Vector3 barrel = shaken(SHAKES[2], tickOf(6.0)) - Vector3(0.4f * scene.cannonWidth, 0, 0);
  EXPECT_NEAR(scene.front()->position.x - 0.4f * scene.cannonWidth, barrel.x, 1e-4);
  std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 7u);
  EXPECT_EQ(layer[3], scene.back());
  EXPECT_EQ(layer[6], scene.front());
  EXPECT_NE(dynamic_cast<ParticleBurst*>(layer[4]), nullptr) << "the sparks";
  auto* flare = dynamic_cast<FlareSprite*>(layer[5]);
  ASSERT_NE(flare, nullptr);
  EXPECT_EQ(flare->pSkin, skin("flareMy:0"));
  EXPECT_EQ(flare->color, 0xFFFFFF80u);
  EXPECT_NEAR(flare->position.x, barrel.x, 1e-4);
  EXPECT_NEAR(flare->position.y, barrel.y, 1e-4);
  EXPECT_EQ(flare->rate, 4.0);
  const std::vector<SparkParticle*> sparks = children<SparkParticle>(layer[4]);
  ASSERT_EQ(sparks.size(), 6u);
  for (SparkParticle* spark : sparks) {
    EXPECT_GE(spark->rate, 2.0) << "a quarter second at the longest";
    EXPECT_LE(spark->rate, 4.0);
  }

  runTo(&scene, r, before(CutsceneWin1::BLAST_TIME));
  EXPECT_EQ(scene.smoothCamera()->shakeStrength, 0.0);
  std::vector<float> burstX;
  for (const double t : burstTicks()) {
    runTo(&scene, r, t);
    // Each burst ends with its flash, appended last.
    layer = layerOf(scene);
    auto* explosion = dynamic_cast<ParticleBurst*>(layer.back());
    ASSERT_NE(explosion, nullptr);
    const std::vector<AnimatedParticle*> flash = children<AnimatedParticle>(explosion);
    ASSERT_EQ(flash.size(), 1u) << t;
    const float u = float(2 * (t - CutsceneWin1::BLAST_TIME));
    EXPECT_NEAR(flash[0]->start.x, 100 + (0.8f * u - 0.4f) * scene.cannonWidth, 1e-4) << t;
    EXPECT_EQ(flash[0]->start.y, 0.0f);
    burstX.push_back(flash[0]->start.x);
    if (t == CutsceneWin1::BLAST_TIME) {
      EXPECT_EQ(scene.smoothCamera()->shakeStrength, 0.08);
      EXPECT_EQ(scene.smoothCamera()->shakeDuration, 4.0);
    }
  }
  EXPECT_TRUE(std::is_sorted(burstX.begin(), burstX.end()));
  runTo(&scene, r, CutsceneWin1::BLAST_END + STEP);
  EXPECT_EQ(scene.burstTimer, 3 * STEP) << "not reset when the blast ends";

  runTo(&scene, r, before(22.0));
  EXPECT_EQ(scene.pSpeaker->position, Vector3(-180, 0, 0));
  EXPECT_EQ(scene.pSpeaker->thrust.value, 0.25f);
  for (const double now : {tickOf(22.0), 23.0, 24.5, tickOf(CutsceneWin1::DONE_TIME)}) {
    runTo(&scene, r, now);
    SCOPED_TRACE(now);
    const Vector3 want = blendVectorByStyle(Vector3(-180, 0, 0), Vector3(500, 0, 0), float((now - 22) / 10), 2);
    EXPECT_NEAR(scene.pSpeaker->position.x, want.x, 1e-3);
    EXPECT_EQ(scene.pSpeaker->position.y, 0.0f);
    EXPECT_NEAR(scene.pSpeaker->thrust.value, thrust(0.25f, 1.0f, 22.0, now), 1e-5);
  }
  EXPECT_NEAR(scene.pSpeaker->position.x, 371, 1.0f) << "short of the edge when the screen ends";
}

// The cannon's pictures are flagged at 16 s and the tree destroys them in that tick: the scene
// reads them as gone from then on, not as the memory they stood in, and runs to its end
// without them.
TEST_F(VictoryTimeline, Win1CannonGoneAt16Seconds) {
  for (const double step : {STEP, 0.5, 3.0}) {
    SCOPED_TRACE(step);
    engine->maxFrameDuration = 10.0;
    CutsceneWin1 scene;
    Recorder r;
    runTo(&scene, r, CutsceneWin1::CANNON_GONE_TIME - step);
    ASSERT_NE(scene.back(), nullptr);
    ASSERT_NE(scene.front(), nullptr);
    // Watched from outside the scene: these tell that the pictures themselves are gone.
    ObjectRef backSeen, frontSeen;
    backSeen.setTarget(scene.back());
    frontSeen.setTarget(scene.front());
    runTo(&scene, r, CutsceneWin1::CANNON_GONE_TIME, step);
    EXPECT_EQ(backSeen.get(), nullptr) << "destroyed in the tick that flags it";
    EXPECT_EQ(frontSeen.get(), nullptr);
    EXPECT_EQ(scene.back(), nullptr);
    EXPECT_EQ(scene.front(), nullptr);
    runTo(&scene, r, CutsceneWin1::DONE_TIME + step, step);
    EXPECT_TRUE(scene.bDone);
  }
}

namespace {

// Who says what in victory 2, in the order of the script: the narration's captions and the
// ship's lines, the later ones hung to its left.
struct WinLine {
  double t;
  TextId text;
  enum { CAPTION, SHIP, SHIP_FLIPPED } by;
  double seconds;
};
constexpr WinLine WIN2_DIALOGUE[] = {
    {2.1, tid::CUTSCENEWIN2X1, WinLine::CAPTION, 3},          {8.1, tid::CUTSCENEWIN2X2, WinLine::CAPTION, 3},
    {13.1, tid::CUTSCENEWIN2X3, WinLine::SHIP, 4},            {16.1, tid::CUTSCENEWIN2X4, WinLine::CAPTION, 4},
    {21.1, tid::CUTSCENEWIN2X5, WinLine::SHIP, 3},            {26.1, tid::CUTSCENEWIN2X6, WinLine::CAPTION, 4},
    {31.1, tid::CUTSCENEWIN2X7, WinLine::CAPTION, 4},         {36.1, tid::CUTSCENEWIN2X8, WinLine::CAPTION, 3},
    {40.1, tid::CUTSCENEWIN2X9, WinLine::SHIP, 3},            {45.1, tid::CUTSCENEWIN2X10, WinLine::CAPTION, 4},
    {50.1, tid::CUTSCENEWIN2X11, WinLine::SHIP_FLIPPED, 4},   {55.1, tid::CUTSCENEWIN2X12, WinLine::SHIP_FLIPPED, 3},
    {60.1, tid::CUTSCENEWIN2X13, WinLine::SHIP_FLIPPED, 3},   {63.1, tid::CUTSCENEWIN2X14, WinLine::SHIP_FLIPPED, 3},
    {67.1, tid::CUTSCENEWIN2X15, WinLine::CAPTION, 3},        {70.1, tid::CUTSCENEWIN2X16, WinLine::SHIP_FLIPPED, 2},
    {73.1, tid::CUTSCENEWIN2X17, WinLine::SHIP_FLIPPED, 3},   {77.1, tid::CUTSCENEWIN2X18, WinLine::SHIP_FLIPPED, 3},
    {80.1, tid::CUTSCENEINTRO2X7, WinLine::SHIP_FLIPPED, 4},  {84.1, tid::CUTSCENEINTRO2X8, WinLine::SHIP_FLIPPED, 3},
    {87.1, tid::CUTSCENEINTRO2X9, WinLine::SHIP_FLIPPED, 3},  {90.1, tid::CUTSCENEINTRO2X10, WinLine::SHIP_FLIPPED, 2},
    {92.1, tid::CUTSCENEINTRO2X11, WinLine::SHIP_FLIPPED, 1.75}, {93.85, tid::CUTSCENEINTRO2X12, WinLine::SHIP_FLIPPED, 1.5},
    {93.85, tid::CUTSCENEWIN2X19, WinLine::CAPTION, 4},       {95.35, tid::CUTSCENEINTRO2X14, WinLine::SHIP_FLIPPED, 1.25},
    {99.6, tid::CUTSCENEWIN2X20, WinLine::CAPTION, 5},        {106.6, tid::CUTSCENEWIN2X21, WinLine::CAPTION, 4},
};

}  // namespace

// Victory 2's record: its 28 lines as captions and bubbles, each bubble with its beep, the two
// whistles at 66.1 and 67.1 s, the six fading beeps from 96.6 s, and the end at 113.6 s with no
// cover. The music is the victory music and there is no second speaker; each bubble shows its
// text on the side it is hung to.
TEST_F(VictoryTimeline, Win2) {
  CutsceneWin2 scene;
  EXPECT_EQ(scene.pMusic, stream("musicWin"));
  EXPECT_EQ(scene.pSpeakerAlt, nullptr);
  Recorder r;
  runTo(&scene, r, 114.0);
  std::vector<Step> steps;
  // The longest caption is too wide for the box in the test font (glyphs 10 units wide): it
  // breaks once, at a space, which is not drawn.
  const int longest = symbols(tid::CUTSCENEWIN2X20);
  ASSERT_GT(longest * GLYPH_WIDTH, 720);
  ASSERT_LT(longest * GLYPH_WIDTH, 1440);
  const std::string longestCaption = formatString("caption %d glyphs", longest - 1);
  for (const WinLine& l : WIN2_DIALOGUE) {
    if (l.text == tid::CUTSCENEWIN2X20) steps.push_back({l.t, NONE, longestCaption.c_str(), l.seconds});
    else if (l.by == WinLine::CAPTION) steps.push_back({l.t, l.text, nullptr, l.seconds});
    else speech(steps, l.t, false, l.seconds);
    if (l.t == 67.1)
      for (const double whistle : {66.1, 67.1}) steps.push_back({whistle, NONE, "sound whistle", 0});
    if (l.t == 95.35)
      for (const double beep : {96.6, 97.6, 98.6}) steps.push_back({beep, NONE, "sound speechBeep", 0});
    if (l.t == 99.6)
      for (const double beep : {99.6, 100.6, 101.6}) steps.push_back({beep, NONE, "sound speechBeep", 0});
  }
  steps.push_back({CutsceneWin2::DONE_TIME, NONE, "done", 0});
  // The record notes a tick's caption first, then what appeared, then what sounded.
  auto rank = [](const Step& s) {
    const std::string what = s.what ? s.what : "";
    return s.caption != NONE || what.starts_with("caption") ? 0 : what.starts_with("sound") ? 2 : 1;
  };
  std::stable_sort(steps.begin(), steps.end(), [&](const Step& a, const Step& b) {
    return std::pair(tickOf(a.time), rank(a)) < std::pair(tickOf(b.time), rank(b));
  });
  EXPECT_EQ(r.lines, expect(steps));
  EXPECT_TRUE(coverTargets().empty()) << "the next screen starts uncovered";

  CutsceneWin2 again;
  Recorder q;
  for (const WinLine& l : WIN2_DIALOGUE) {
    if (l.by == WinLine::CAPTION) continue;
    runTo(&again, q, tickOf(l.t));
    auto* newest = dynamic_cast<SpeechBubble*>(again.pSpeaker->follower.get());
    ASSERT_NE(newest, nullptr) << l.t;
    EXPECT_EQ(shown(newest), unbroken(text(l.text))) << l.t;
    const bool bFlipped = l.by == WinLine::SHIP_FLIPPED;
    EXPECT_EQ(newest->scale.x, bFlipped ? -1.0f : 1.0f) << l.t;
    EXPECT_EQ(newest->position.x < again.pSpeaker->position.x, bFlipped) << l.t;
  }
}

// The scene back to front: the plain star field, the sun at the origin, the Earth enlarged far
// right, the ship (at full thrust, a tenth per second) and the burger restaurant at 900; the
// camera three half screens left. The ship bobs and rocks in on its minute, eased out to just
// short of (725, -50), its thrust falling from 50 s; the Earth crosses the bottom of the view
// from 8.1 s to just short of (-400, -304); the ship looks over its shoulder to each whistle;
// the camera glides right from 0.1 s and on from 90.1 s.
TEST_F(VictoryTimeline, Win2SceneShipEarthAndCamera) {
  CutsceneWin2 scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 5u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->style, 0);
  auto* sun = dynamic_cast<Sun*>(layer[1]);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->position, Vector3(0, 0, 0));
  EXPECT_EQ(sun->scale.x, 1.5f);
  EXPECT_EQ(sun->corona->pSkin, skin("godcorona2:0"));
  EXPECT_EQ(sun->corona->scale.x, 2.0f);
  EXPECT_EQ(sun->corona->color, 0x80FF8000u);
  ASSERT_EQ(layer[2], scene.earth);
  EXPECT_EQ(scene.earth->pSkin, skin("earth:0"));
  EXPECT_EQ(scene.earth->position, Vector3(1600, 0, 0));
  EXPECT_EQ(scene.earth->scale.x, 1.25f);
  EXPECT_EQ(scene.earth->scale.y, 1.25f);
  auto* ship = dynamic_cast<Spaceship360*>(layer[3]);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(scene.pSpeaker, ship);
  EXPECT_EQ(ship->thrust.value, 1.0f);
  EXPECT_EQ(ship->thrust.rate, 0.1f);
  auto* burger = dynamic_cast<SpaceBurger*>(layer[4]);
  ASSERT_NE(burger, nullptr);
  EXPECT_EQ(burger->position, Vector3(900, 0, 0));
  EXPECT_FLOAT_EQ(cameraX(scene), -1200);

  // The arrival on the single-precision clock.
  auto shipAt = [](double now) {
    const float t = float(now);
    const float p = std::clamp((t - 0.1f) / (60.1f - 0.1f), 0.0f, 1.0f);
    const float b = std::clamp((t - 0.1f) / 50.0f, 0.0f, 1.0f);
    const Vector3 base = blendVectorByStyle(Vector3(-1800, -50, 0), Vector3(725, -50, 0), p, 4);
    return std::pair(Vector3(base.x, base.y + 100 * std::sin(PI * b) * std::cos(t), 0), -0.2f * std::sin(t) * (1 - b));
  };
  // The camera's linear glide advances from the tick it is queued in, that tick included.
  auto cameraAt = [](double now) {
    const float first = -1200 + 2000 * std::clamp(float((now - tickOf(0.1) + STEP) / 45.0), 0.0f, 1.0f);
    if (now < tickOf(90.1)) return first;
    const float u = std::min(1.0f, float((now - tickOf(90.1) + STEP) / 10.0));
    return first + (1600 - first) * easingCurve(6, u);
  };
  Recorder r;
  const double moments[] = {STEP, 0.5, 3.0, before(8.1), tickOf(8.1), 18.0, before(28.1), 30.0, before(50.0),
                            tickOf(50.0), 52.0, before(60.0), 61.0, 95.0, 110.0};
  for (const double now : moments) {
    runTo(&scene, r, now);
    SCOPED_TRACE(now);
    const double sampled = std::min(now, before(60.0));
    const auto [at, roll] = shipAt(sampled);
    EXPECT_NEAR(ship->position.x, at.x, 1e-3);
    EXPECT_NEAR(ship->position.y, at.y, 1e-3);
    EXPECT_NEAR(ship->rotation.z, roll, 1e-5);
    const Vector3 earth = now < tickOf(8.1) ? Vector3(1600, 0, 0)
                                            : blendVectorByStyle(Vector3(400, -304, 0), Vector3(-400, -304, 0),
                                                                 float((std::min(now, before(28.1)) - 8.1) / 20), 1);
    EXPECT_NEAR(scene.earth->position.x, earth.x, 1e-3);
    EXPECT_EQ(scene.earth->position.y, earth.y);
    EXPECT_NEAR(cameraX(scene), cameraAt(now), 1e-2);
    const float thrust = now < tickOf(50.0) ? 1.0f : 1.0f - 0.75f * std::min(1.0f, 0.1f * float(now - tickOf(50.0) + STEP));
    EXPECT_NEAR(ship->thrust.value, thrust, 1e-4);
  }
  EXPECT_LT(ship->position.x, 725.0f) << "just short of its end";
  EXPECT_GT(ship->position.x, 724.0f);
  EXPECT_LT(scene.earth->position.x, -399.0f);
  EXPECT_GT(scene.earth->position.x, -400.0f) << "just short of its end";
}

// Over each shoulder-look the heading runs linearly, half round and back, each turn sampled on
// its own ticks only; a tick at 67.1 s turns the ship back from just short of facing left.
TEST_F(VictoryTimeline, Win2LooksOverItsShoulder) {
  CutsceneWin2 scene;
  Recorder r;
  runTo(&scene, r, before(66.1));
  EXPECT_EQ(scene.pSpeaker->heading, 0.0f);
  const struct {
    double now;
    float heading;
  } looks[] = {{tickOf(66.1), PI * float(2 * (tickOf(66.1) - 66.1))},
               {tickOf(66.35), PI * float(2 * (tickOf(66.35) - 66.1))},
               {before(66.6), PI * float(2 * (before(66.6) - 66.1))},
               {before(67.1), PI * float(2 * (before(66.6) - 66.1))},
               {tickOf(67.1), PI * (1 - float(2 * (tickOf(67.1) - 67.1)))},
               {before(67.6), PI * (1 - float(2 * (before(67.6) - 67.1)))},
               {70.0, PI * (1 - float(2 * (before(67.6) - 67.1)))}};
  for (const auto& l : looks) {
    runTo(&scene, r, l.now);
    EXPECT_NEAR(scene.pSpeaker->heading, wrapAngle(l.heading), 2e-4) << l.now;
  }
  EXPECT_GT(scene.pSpeaker->heading, 0.0f) << "just short of facing right again";
}

namespace {

// The last two screens of the ending, with stand-ins for the title logo and the credits list of
// the menus, which the program installs: each notes what it was asked for.
struct EndingTimeline : VictoryTimeline {
  struct Logo : Renderable {
    double seconds = 0, fadeIn = 0, fadeOut = 0;
  };
  struct Credits : Context {
    void tickContents(double t, double dt) override {
      ++ticks;
      Context::tickContents(t, dt);
    }
    int ticks = 0;
  };
  static std::vector<std::string>& asked() {
    static std::vector<std::string> v;
    return v;
  }
  static inline Cutscene* watched = nullptr;
  void SetUp() override {
    VictoryTimeline::SetUp();
    asked().clear();
    installHooks();
  }
  static void installHooks() {
    cutsceneServices.makeTitleLogo = [](float x, float y, float z, double seconds, double fadeIn,
                                        double fadeOut) -> Renderable* {
      // What the scene had made before it asked.
      OxaBase* last = watched ? watched->pSpriteLayer->getLastChild() : nullptr;
      asked().push_back(dynamic_cast<SpriteDrawable*>(last) ? "logo after the line" : "logo");
      auto* logo = new Logo();
      logo->setPosition(x, y, z);
      logo->seconds = seconds;
      logo->fadeIn = fadeIn;
      logo->fadeOut = fadeOut;
      return logo;
    };
    cutsceneServices.makeClosingCredits = []() -> Context* {
      asked().push_back("credits");
      return new Credits();
    };
  }
  // The scene's own children after its sprite layer and caption box: the credits once made.
  static std::vector<OxaBase*> extras(Cutscene& c) {
    std::vector<OxaBase*> v = children<OxaBase>(&c);
    v.erase(v.begin(), v.begin() + 2);
    return v;
  }
};

}  // namespace

// The closing titles' record: the presenting line at 2 s, the logo at 6 s, then nothing the
// sprite layer or the sounds show until the end at 325 s (the credits are the scene's own
// child); no caption, no cover. The theme is its music and it has no speakers. Without the
// program's logo and credits (a headless game) the same clock runs to the same end with the
// presenting line alone.
TEST_F(EndingTimeline, TheEnd) {
  const struct {
    bool bHooks;
    double step;
  } cases[] = {{true, STEP}, {false, STEP}, {false, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bHooks ? "with" : "without") << " the program's screens, steps of " << c.step);
    if (!c.bHooks) cutsceneServices.makeTitleLogo = nullptr, cutsceneServices.makeClosingCredits = nullptr;
    asked().clear();
    coverTargets().clear();
    CutsceneTheEnd scene;
    EXPECT_EQ(scene.pMusic, stream("musicTheme"));
    EXPECT_EQ(scene.pSpeaker, nullptr);
    EXPECT_EQ(scene.pSpeakerAlt, nullptr);
    Recorder r;
    runTo(&scene, r, CutsceneTheEnd::DONE_TIME + c.step, c.step);
    const auto at = [&](double T) { return std::ceil(T / c.step) * c.step; };
    std::vector<std::string> want = {formatString("%.4g drawable", at(CutsceneTheEnd::PRESENTED_TIME))};
    if (c.bHooks) want.push_back(formatString("%.4g drawable", at(CutsceneTheEnd::LOGO_TIME)));
    want.push_back(formatString("%.4g done", at(CutsceneTheEnd::DONE_TIME)));
    EXPECT_EQ(r.lines, want);
    EXPECT_TRUE(coverTargets().empty()) << "the next screen starts uncovered";
    EXPECT_EQ(asked(), c.bHooks ? (std::vector<std::string>{"logo", "credits"}) : std::vector<std::string>{});
    EXPECT_EQ(extras(scene).size(), c.bHooks ? 1u : 0u);
    installHooks();
  }
}

// The titles stand at the camera's point, four half screens right, for the whole scene: the
// presenting line in the medium font, white, centred on its point without a shadow, three
// seconds with half-second fades, gone once they are over; the logo for ten seconds with
// one-second fades, over the plain star field. The credits are made in the tick that passes
// 18 s, not before, as the scene's third child, and run with the scene from then on.
TEST_F(EndingTimeline, TheEndTitlesAndCredits) {
  CutsceneTheEnd scene;
  std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 1u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->style, 0);
  Recorder r;
  runTo(&scene, r, tickOf(CutsceneTheEnd::PRESENTED_TIME));
  layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 2u);
  auto* line = dynamic_cast<SpriteDrawable*>(layer[1]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, text(tid::OQPRESENTED));
  EXPECT_EQ(line->font, engine->pResourceManager->get<FontQuad>("fontMedium"));
  EXPECT_EQ(line->color & 0x00FFFFFFu, 0x00FFFFFFu);
  EXPECT_LT(line->color >> 24, 0x20u) << "fading in";
  EXPECT_EQ(line->layoutFlags, 0x15);
  EXPECT_FALSE(line->bShadow);
  EXPECT_EQ(line->position, Vector3(1600, 0, 0));
  EXPECT_EQ(line->duration, 3.0);
  EXPECT_EQ(line->fadeIn, 0.5);
  EXPECT_EQ(line->fadeOut, 0.5);
  runTo(&scene, r, 4.0);
  EXPECT_EQ(line->color >> 24, 0xFFu) << "at full between its fades";
  runTo(&scene, r, tickOf(CutsceneTheEnd::LOGO_TIME));
  layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 2u) << "the line has gone, the logo has come";
  auto* logo = dynamic_cast<Logo*>(layer[1]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->position, Vector3(1600, 0, 0));
  EXPECT_EQ(logo->seconds, 10.0);
  EXPECT_EQ(logo->fadeIn, 1.0);
  EXPECT_EQ(logo->fadeOut, 1.0);
  runTo(&scene, r, before(CutsceneTheEnd::CREDITS_TIME));
  EXPECT_TRUE(extras(scene).empty()) << "no credits before 18 s";
  EXPECT_EQ(asked(), std::vector<std::string>{"logo"});
  runTo(&scene, r, tickOf(CutsceneTheEnd::CREDITS_TIME));
  const std::vector<OxaBase*> more = extras(scene);
  ASSERT_EQ(more.size(), 1u);
  auto* credits = dynamic_cast<Credits*>(more[0]);
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->ticks, 1) << "ticked with the scene in the tick it is made";
  runTo(&scene, r, tickOf(CutsceneTheEnd::CREDITS_TIME) + 1.0);
  EXPECT_EQ(credits->ticks, 65);
  EXPECT_EQ(asked(), (std::vector<std::string>{"logo", "credits"}));
  for (const double now : {20.0, 100.0, 300.0}) {
    runTo(&scene, r, now);
    EXPECT_EQ(cameraX(scene), 1600.0f) << now;
    EXPECT_EQ(scene.camera->position.y, 0.0f) << now;
  }
}

// One tick over all three times makes the line, the logo and the credits in that order (the
// line has had its time by the end of that tick); one that stops short of 18 s makes no
// credits.
TEST_F(EndingTimeline, TheEndLongTickRunsItsStepsInOrder) {
  engine->maxFrameDuration = 30.0;
  const struct {
    double until;
    std::vector<std::string> asked;
  } cases[] = {{17.5, {"logo after the line"}}, {20.0, {"logo after the line", "credits"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.until);
    asked().clear();
    CutsceneTheEnd scene;
    watched = &scene;
    Recorder r;
    runTo(&scene, r, c.until, c.until);
    watched = nullptr;
    EXPECT_EQ(asked(), c.asked);
    EXPECT_EQ(extras(scene).size(), c.asked.size() - 1);
    EXPECT_NE(dynamic_cast<Logo*>(layerOf(scene).back()), nullptr);
    EXPECT_FALSE(scene.bDone);
  }
}

namespace {

// The ticks on which a record notes the droid's beep.
std::vector<double> beepTicks(const std::vector<std::string>& lines) {
  std::vector<double> v;
  for (const std::string& line : lines)
    if (line.ends_with(" sound droidBeep")) v.push_back(std::stod(line));
  return v;
}

}  // namespace

// The end droid's record: the flare and its beep at 4.55 s; from 6.1 s a beep on the first
// tick, then after gaps of 0.05 to 0.25 s (a tick's worth more at most, as a gap ends inside
// a tick), none from 11.1 s on; the cover at 10.1 s and the end at 13.1 s. No music, no
// speakers, no caption. With ticks longer than the longest gap every tick of the stretch beeps.
TEST_F(EndingTimeline, EndDroid) {
  for (const double step : {STEP, 0.375}) {
    SCOPED_TRACE(step);
    coverTargets().clear();
    CutsceneEndDroid scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, nullptr);
    EXPECT_EQ(scene.pSpeakerAlt, nullptr);
    Recorder r;
    runTo(&scene, r, CutsceneEndDroid::DONE_TIME + step, step);
    const auto at = [&](double T) { return std::ceil(T / step - 1e-9) * step; };
    const std::vector<double> beeps = beepTicks(r.lines);
    ASSERT_GE(beeps.size(), 2u);
    // The record's times are written to four digits.
    EXPECT_NEAR(beeps[0], at(CutsceneEndDroid::FLARE_TIME), 6e-3);
    EXPECT_NEAR(beeps[1], at(CutsceneEndDroid::BEEPS_START), 6e-3);
    EXPECT_LT(beeps.back(), CutsceneEndDroid::BEEPS_END);
    EXPECT_GT(beeps.back(), CutsceneEndDroid::BEEPS_END - 0.25 - step);
    for (size_t i = 2; i < beeps.size(); ++i) {
      const double gap = beeps[i] - beeps[i - 1];
      if (step > 0.25) {
        EXPECT_NEAR(gap, step, 6e-3) << "every tick";
      } else {
        EXPECT_GT(gap, 0.05) << beeps[i];
        EXPECT_LE(gap, 0.25 + step + 6e-3) << beeps[i];
      }
    }
    std::vector<std::string> others;
    for (const std::string& line : r.lines)
      if (!line.ends_with(" sound droidBeep")) others.push_back(line);
    EXPECT_EQ(others, (std::vector<std::string>{formatString("%.4g drawable", at(CutsceneEndDroid::FLARE_TIME)),
                                                formatString("%.4g cover 1", at(CutsceneEndDroid::COVER_TIME)),
                                                formatString("%.4g done", at(CutsceneEndDroid::DONE_TIME))}));
    EXPECT_EQ(scene.pCaption->getFirstChild(), nullptr);
  }
}

// The scene back to front: the plain star field, the droid far right at (4000, 0) in its first
// look, full size, white, then the swarm's empty container; the camera four half screens right
// for the whole scene. The droid glides in, slowing, from just beyond the right edge to a hair
// right of (1800, 0), stays there, and from 5.1 s drifts off left, speeding up, to about 1390
// at the end; drawn up to six units below its anchor as it bobs. Its eye lights up at 4 s,
// flares at 4.05 s and goes out again at 5.05 and 5.1 s; at 4.55 s a red-orange flare shrinks
// away over half a second 30 units above where the droid was drawn.
TEST_F(EndingTimeline, EndDroidSceneAndDroid) {
  CutsceneEndDroid scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 3u);
  auto* stars = dynamic_cast<Starfield*>(layer[0]);
  ASSERT_NE(stars, nullptr);
  EXPECT_FALSE(stars->bHyperspace);
  EXPECT_EQ(stars->style, 0);
  DroidCutscene* droid = scene.droid;
  ASSERT_EQ(layer[1], droid);
  EXPECT_EQ(layer[2], scene.swarm);
  EXPECT_EQ(scene.swarm->getFirstChild(), nullptr);
  EXPECT_EQ(droid->pSkin, skin("droidCutscene:3"));
  EXPECT_EQ(droid->anchor, Vector3(4000, 0, 0));
  EXPECT_EQ(droid->scale.x, 1.0f);
  EXPECT_EQ(droid->bobScale, 1.0f);
  EXPECT_EQ(droid->color, 0xFFFFFFFFu);
  EXPECT_EQ(scene.nextBeepTime, 0.0);

  const auto anchorAt = [](double now) {
    if (now < tickOf(1.0)) return 4000.0f;
    if (now < tickOf(5.1)) {
      const double sampled = std::min(now, before(4.0));
      return blendVectorByStyle(Vector3(2080, 0, 0), Vector3(1800, 0, 0), float((sampled - 1.0) / 3.0), 3).x;
    }
    return blendVectorByStyle(Vector3(1800, 0, 0), Vector3(1160, 0, 0), float((now - 5.1) / 10.0), 2).x;
  };
  const struct {
    double now;
    const char* look;
  } moments[] = {{before(1.0), "droidCutscene:3"},  {tickOf(1.0), "droidCutscene:3"},  {2.5, "droidCutscene:3"},
                 {before(4.0), "droidCutscene:3"},  {tickOf(4.0), "droidCutscene:4"},  {tickOf(4.05), "droidCutscene:5"},
                 {before(5.05), "droidCutscene:5"}, {tickOf(5.05), "droidCutscene:4"}, {before(5.1), "droidCutscene:4"},
                 {tickOf(5.1), "droidCutscene:3"},  {9.0, "droidCutscene:3"},          {before(13.1), "droidCutscene:3"}};
  Recorder r;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.now);
    runTo(&scene, r, m.now);
    EXPECT_EQ(droid->pSkin, skin(m.look));
    EXPECT_NEAR(droid->anchor.x, anchorAt(m.now), 1e-3);
    EXPECT_EQ(droid->anchor.y, 0.0f);
    EXPECT_EQ(droid->position.x, droid->anchor.x);
    EXPECT_LE(droid->position.y, 0.0f);
    EXPECT_GE(droid->position.y, -6.0f);
    EXPECT_EQ(cameraX(scene), 1600.0f);
    EXPECT_EQ(scene.camera->position.y, 0.0f);
    if (m.now == before(5.05)) {
      EXPECT_GT(droid->anchor.x, 1800.0f) << "a hair right of its rest";
      EXPECT_LT(droid->anchor.x, 1800.1f);
    }
  }
  EXPECT_NEAR(droid->anchor.x, 1390.4f, 1.0f) << "still in the view at the end";

  CutsceneEndDroid again;
  Recorder q;
  runTo(&again, q, before(CutsceneEndDroid::FLARE_TIME));
  const Vector3 drawn = again.droid->position;
  EXPECT_EQ(children<OxaBase>(again.pSpriteLayer).size(), 3u);
  runTo(&again, q, tickOf(CutsceneEndDroid::FLARE_TIME));
  std::vector<OxaBase*> now = layerOf(again);
  ASSERT_EQ(now.size(), 4u);
  auto* flare = dynamic_cast<FlareSprite*>(now[3]);
  ASSERT_NE(flare, nullptr) << "over the swarm";
  EXPECT_EQ(flare->pSkin, skin("flareMy:0"));
  EXPECT_EQ(flare->color, 0xFFFF2000u);
  EXPECT_EQ(flare->position, drawn + Vector3(0, 30, 0));
  EXPECT_EQ(flare->startScale, 1.0f);
  EXPECT_EQ(flare->rate, 2.0);
  runTo(&again, q, tickOf(CutsceneEndDroid::FLARE_TIME) + 0.5 + 2 * STEP);
  EXPECT_EQ(layerOf(again).size(), 3u) << "the flare has gone";
}

// At 8.1 s 75 droids are made one after another, each drawing four numbers of the local
// generator (its two phases, then r1 and r2), after the beep of that tick if there is one: the
// first small, grey and close to the right edge, the last nearly full size, nearly white and
// further out, all right of the view, anywhere from the bottom to the top; each bobs as much
// as its size. Every one of them moves left at 20 + 80 times its size units a second, already
// in the tick that makes it; before 8.1 s the container stays empty.
TEST_F(EndingTimeline, EndDroidSwarm) {
  seedGameRandom(12345);
  CutsceneEndDroid scene;
  Recorder r;
  runTo(&scene, r, before(CutsceneEndDroid::SWARM_TIME));
  EXPECT_EQ(scene.swarm->getFirstChild(), nullptr);
  uint32_t state = gameRandomState;
  const bool bBeeps = tickOf(CutsceneEndDroid::SWARM_TIME) > scene.nextBeepTime;
  runTo(&scene, r, tickOf(CutsceneEndDroid::SWARM_TIME));
  const std::vector<DroidCutscene*> swarm = children<DroidCutscene>(scene.swarm);
  ASSERT_EQ(swarm.size(), 75u);
  EXPECT_EQ(drawsBetween(state, gameRandomState), 300 + (bBeeps ? 1 : 0));
  const auto draw = [&state] {
    state = state * 214013u + 2531011u;
    return float(state >> 16) / 65536.0f;
  };
  if (bBeeps) draw();
  std::vector<float> startX;
  for (int i = 0; i < 75; ++i) {
    SCOPED_TRACE(i);
    const float k = float(i * i) / (75.0f * 75.0f);
    const float s = 0.25f + 0.75f * k;
    const float enginePhase = draw(), bobPhase = draw();
    const float r1 = draw(), r2 = draw();
    const float lo = 5.1f + 0.4f * k, hi = 5.5f + 0.5f * k;
    const float x = 400 * (lo + (hi - lo) * r2);
    DroidCutscene* d = swarm[size_t(i)];
    EXPECT_EQ(d->pSkin, skin("droidCutscene:3"));
    EXPECT_NEAR(d->enginePhase, std::fmod(enginePhase + 2 * float(STEP), 1.0f), 1e-6) << "ticked once";
    EXPECT_NEAR(d->bobPhase, std::fmod(bobPhase + float(STEP), 1.0f), 1e-6);
    EXPECT_NEAR(d->anchor.x, x - (20 + 80 * s) * float(STEP), 1e-3);
    EXPECT_NEAR(d->anchor.y, 300 * (2 * r1 - 1), 1e-3);
    EXPECT_EQ(d->anchor.z, 0.0f);
    EXPECT_GT(d->anchor.x, 2000.0f) << "right of the view";
    EXPECT_NEAR(d->bobScale, s, 1e-6);
    EXPECT_NEAR(d->scale.x, s, 1e-6);
    EXPECT_NEAR(d->scale.y, s, 1e-6);
    EXPECT_NEAR(d->engine.scale.x, s, 1e-6);
    const uint32_t grey = uint32_t(128 + 127 * k);
    EXPECT_EQ(d->color, 0xFF000000u | grey << 16 | grey << 8 | grey);
    EXPECT_EQ(d->engine.color, d->color) << "the flame takes it in the droid's tick";
    startX.push_back(d->anchor.x);
  }
  EXPECT_EQ(swarm.front()->color, 0xFF808080u);
  EXPECT_NEAR(swarm.front()->scale.x, 0.25f, 1e-6);
  EXPECT_NEAR(swarm.back()->bobScale, 0.25f + 0.75f * 0.9735f, 1e-3);
  runTo(&scene, r, tickOf(CutsceneEndDroid::SWARM_TIME) + 1.0);
  for (size_t i = 0; i < swarm.size(); ++i) {
    const float speed = 20 + 80 * swarm[i]->bobScale;
    EXPECT_NEAR(swarm[i]->anchor.x, startX[i] - speed, 1e-2) << i;
    EXPECT_LE(swarm[i]->position.y, swarm[i]->anchor.y) << i;
    EXPECT_GE(swarm[i]->position.y, swarm[i]->anchor.y - 6 * swarm[i]->bobScale - 1e-4f) << i;
  }
}

// One tick over several times runs all of them in the script's order: over 4.0 and 4.05 s the
// eye is left flaring at once, and the glide in, sampled only on ticks inside it, never moves
// the droid; a tick from 4.1 to 8.2 s makes the flare, puts the eye out,
// beeps, draws the stretch's next gap and makes the swarm, moving it the whole tick's way
// already. A scene left before 8.1 s never makes the swarm.
TEST_F(EndingTimeline, EndDroidInLongTicks) {
  engine->maxFrameDuration = 30.0;
  CutsceneEndDroid scene;
  Recorder r;
  runTo(&scene, r, 4.1, 4.1);
  EXPECT_EQ(scene.droid->pSkin, skin("droidCutscene:5"));
  EXPECT_EQ(scene.droid->anchor.x, 4000.0f);
  EXPECT_TRUE(beepTicks(r.lines).empty());
  EXPECT_EQ(scene.swarm->getFirstChild(), nullptr) << "none yet";
  const uint32_t state = gameRandomState;
  runTo(&scene, r, 8.2, 4.1);
  EXPECT_EQ(scene.droid->pSkin, skin("droidCutscene:3"));
  EXPECT_NEAR(scene.droid->anchor.x, blendVectorByStyle(Vector3(1800, 0, 0), Vector3(1160, 0, 0), 0.31f, 2).x, 1e-2)
      << "the drift off starts from its rest, wherever the droid stood";
  EXPECT_EQ(beepTicks(r.lines), (std::vector<double>{8.2}));
  const std::vector<DroidCutscene*> swarm = children<DroidCutscene>(scene.swarm);
  ASSERT_EQ(swarm.size(), 75u);
  // The flare's beep at its own pitch, the stretch's gap, the swarm's four a droid, then the
  // flare's flicker as it is ticked.
  EXPECT_EQ(drawsBetween(state, gameRandomState), 1 + 1 + 300 + 1);
  for (DroidCutscene* d : swarm) EXPECT_LT(d->anchor.x, 400 * (5.5f + 0.5f * 0.9735f) - (20 + 80 * d->bobScale) * 4.1f + 1e-2f);
  EXPECT_NEAR(scene.nextBeepTime, 8.2 + 0.15, 0.1 + 1e-9);
}
