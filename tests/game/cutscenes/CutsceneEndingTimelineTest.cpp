// The ending: the two victory screens, the closing titles and the end droid: each scene's script as
// a row run by the shared drivers (CutsceneTimeline.h), and where the camera and the actors stand
// at chosen moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "engine/core/GameRandom.h"
#include "game/cutscenes/CutsceneEndDroid.h"
#include "game/cutscenes/CutsceneTheEnd.h"
#include "game/cutscenes/CutsceneWin1.h"
#include "game/cutscenes/CutsceneWin2.h"
#include "game/effects/AnimatedParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SparkParticle.h"
#include "engine/media/SpriteDrawable.h"
#include "game/cutscenes/actors/DroidCutscene.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/effects/FlareSprite.h"

using namespace cutscenetest;

namespace {

// The first screen of the ending: a fixed camera, the wrecked cannon at a quarter of a half
// screen right of the centre, the ship watching from the left.
struct VictoryTimeline : StarfieldTimeline {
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

constexpr By C = By::CAPTION, SHIP = By::SHIP, SHIP_LEFT = By::SHIP_LEFT;

std::vector<SceneScript> endingScripts() {
  std::vector<SceneScript> scripts;
  // Victory 1: a rumble at each of the cannon's three shakes; at 6 s the sparks and the flare
  // at the barrel with the electric crackle; the ship's "Well...?" at 9 s, hung to its left; at
  // 14 s the two explosions and one burst of six effects on every fourth tick until 14.5 s; the
  // ship's cheer at 22 s, the caption at 26 s. No music of its own, no second speaker.
  std::vector<Step> win1;
  for (const VictoryTimeline::Shake& s : VictoryTimeline::SHAKES) win1.push_back({s.start, NONE, "sound rumble", 0});
  win1.push_back({6.0, NONE, "drawable", 0});
  win1.push_back({6.0, NONE, "drawable", 0});
  win1.push_back({6.0, NONE, "sound electricSpark2", 0});
  for (const double t : VictoryTimeline::burstTicks())
    for (int i = 0; i < 6; ++i) win1.push_back({t, NONE, "drawable", 0});
  win1.push_back({CutsceneWin1::BLAST_TIME, NONE, "sound explosionBoss", 0});
  win1.push_back({CutsceneWin1::BLAST_TIME, NONE, "sound explosionMetalLarge", 0});
  scripts.push_back({.name = "Win1",
                     .make = []() -> Cutscene* { return new CutsceneWin1(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEWIN1X1,
                     .lines = {{9.0, SHIP_LEFT, 2}, {22.0, SHIP, 2}, {26.0, C, 2}},
                     .others = win1,
                     .cover = CutsceneWin1::COVER_TIME,
                     .done = CutsceneWin1::DONE_TIME,
                     .until = 31.5});
  // Victory 2: its 28 lines in the order of the script (the narration's captions, the longest
  // broken once; the ship's lines, the later ones hung to its left, some of them the
  // introduction's), the two whistles at 66.1 and 67.1 s, the six fading beeps from 96.6 s, and
  // the end at 113.6 s with no cover. The victory music, no second speaker.
  std::vector<Step> win2 = {{66.1, NONE, "sound whistle", 0}, {67.1, NONE, "sound whistle", 0}};
  for (const double beep : {96.6, 97.6, 98.6, 99.6, 100.6, 101.6}) win2.push_back({beep, NONE, "sound speechBeep", 0});
  scripts.push_back({.name = "Win2",
                     .make = []() -> Cutscene* { return new CutsceneWin2(); },
                     .music = "musicWin",
                     .bShip = true,
                     .bPartner = false,
                     .firstText = NONE,
                     .lines = {{2.1, C, 3, tid::CUTSCENEWIN2X1},           {8.1, C, 3, tid::CUTSCENEWIN2X2},
                               {13.1, SHIP, 4, tid::CUTSCENEWIN2X3},       {16.1, C, 4, tid::CUTSCENEWIN2X4},
                               {21.1, SHIP, 3, tid::CUTSCENEWIN2X5},       {26.1, C, 4, tid::CUTSCENEWIN2X6},
                               {31.1, C, 4, tid::CUTSCENEWIN2X7},          {36.1, C, 3, tid::CUTSCENEWIN2X8},
                               {40.1, SHIP, 3, tid::CUTSCENEWIN2X9},       {45.1, C, 4, tid::CUTSCENEWIN2X10},
                               {50.1, SHIP_LEFT, 4, tid::CUTSCENEWIN2X11}, {55.1, SHIP_LEFT, 3, tid::CUTSCENEWIN2X12},
                               {60.1, SHIP_LEFT, 3, tid::CUTSCENEWIN2X13}, {63.1, SHIP_LEFT, 3, tid::CUTSCENEWIN2X14},
                               {67.1, C, 3, tid::CUTSCENEWIN2X15},         {70.1, SHIP_LEFT, 2, tid::CUTSCENEWIN2X16},
                               {73.1, SHIP_LEFT, 3, tid::CUTSCENEWIN2X17}, {77.1, SHIP_LEFT, 3, tid::CUTSCENEWIN2X18},
                               {80.1, SHIP_LEFT, 4, tid::CUTSCENEINTRO2X7}, {84.1, SHIP_LEFT, 3, tid::CUTSCENEINTRO2X8},
                               {87.1, SHIP_LEFT, 3, tid::CUTSCENEINTRO2X9}, {90.1, SHIP_LEFT, 2, tid::CUTSCENEINTRO2X10},
                               {92.1, SHIP_LEFT, 1.75, tid::CUTSCENEINTRO2X11}, {93.85, SHIP_LEFT, 1.5, tid::CUTSCENEINTRO2X12},
                               {93.85, C, 4, tid::CUTSCENEWIN2X19},        {95.35, SHIP_LEFT, 1.25, tid::CUTSCENEINTRO2X14},
                               {99.6, C, 5, tid::CUTSCENEWIN2X20, BROKEN}, {106.6, C, 4, tid::CUTSCENEWIN2X21}},
                     .others = win2,
                     .cover = -1,
                     .done = CutsceneWin2::DONE_TIME,
                     .until = 114.0});
  return scripts;
}

using EndingScript = ScriptOf<VictoryTimeline>;
CUTSCENE_SCRIPTS(EndingScript, endingScripts());

}  // namespace

// The scene back to front: the plain star field, the sun in the upper left corner with its
// orange corona, the ship small at (-180, 0) facing right at a quarter thrust, then the
// cannon's back and front at (100, 0). Each shake moves both pictures together, sampled on its
// ticks, and leaves them just off their rest until the next; the camera never moves.
TEST_F(VictoryTimeline, Win1SceneAndShakes) {
  CutsceneWin1 scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 5u);
  expectStarfield(layer[0], 0);
  expectSun(layer[1], {{-400, 300, 0}, 1.5f, 0xFFFFFFFFu, "godcorona2:0", 2.0f, 0x80FF8000u});
  Spaceship360* ship = expectHeroShip(
      scene, layer[2], {.at = Vector3(-180, 0, 0), .heading = 0.0f, .scale = 0.25f, .thrust = 0.25f, .thrustRate = 0.5f});
  ASSERT_NE(ship, nullptr);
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
  expectStarfield(layer[0], 0);
  expectSun(layer[1], {{0, 0, 0}, 1.5f, 0xFFFFFFFFu, "godcorona2:0", 2.0f, 0x80FF8000u});
  ASSERT_EQ(layer[2], scene.earth);
  EXPECT_EQ(scene.earth->pSkin, skin("earth:0"));
  EXPECT_EQ(scene.earth->position, Vector3(1600, 0, 0));
  EXPECT_EQ(scene.earth->scale.x, 1.25f);
  EXPECT_EQ(scene.earth->scale.y, 1.25f);
  Spaceship360* ship = expectHeroShip(scene, layer[3], {.thrust = 1.0f, .thrustRate = 0.1f});
  ASSERT_NE(ship, nullptr);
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
  expectStarfield(layer[0], 0);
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
  expectStarfield(layer[0], 0);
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
