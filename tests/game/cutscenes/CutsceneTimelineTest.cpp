// Each story screen's script on its own clock: what appears, is said and played, and when the
// screen covers itself and ends, as one table per screen; and where the camera and the actors
// stand at chosen moments of it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/media/SmoothCamera.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro2.h"
#include "game/cutscenes/CutsceneIntro3.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/motion/SpaceBurger.h"
#include "game/motion/Spaceship360.h"
#include "game/motion/SpaceshipHensolo360.h"
#include "game/motion/Sun.h"
#include "game/motion/ViruvorPuppet.h"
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
