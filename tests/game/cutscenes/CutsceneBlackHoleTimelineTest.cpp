// The black hole's entry and exit: each scene's script as a row run by the shared drivers
// (CutsceneTimeline.h), and where the camera and the actors stand at chosen moments of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "engine/media/SoundChannel.h"
#include "engine/core/GameRandom.h"
#include "game/cutscenes/CutsceneEnterBlackHole.h"
#include "game/cutscenes/CutsceneExitBlackHole.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/EggCityFragments.h"

using namespace cutscenetest;

namespace {

class BlackHoleTimeline : public StarfieldTimeline {};

constexpr By C = By::CAPTION, SHIP = By::SHIP, PARTNER = By::PARTNER;

std::vector<SceneScript> blackHoleScripts() {
  std::vector<SceneScript> scripts;
  // The ship's lines and the wingman's, none hung to the left, two captions of the narration;
  // the rumble started once, as the camera looks at the hole. The scene brings the theme.
  scripts.push_back({.name = "EnterBlackHole",
                     .make = []() -> Cutscene* { return new CutsceneEnterBlackHole(); },
                     .music = "musicTheme",
                     .bShip = true,
                     .bPartner = true,
                     .firstText = tid::CUTSCENEENTERBLACKHOLE1,
                     .lines = {{3.1, SHIP, 3},     {7.1, SHIP, 3},     {11.1, C, 2},       {14.1, C, 3},       {18.1, SHIP, 2},
                               {25.1, PARTNER, 2}, {28.1, PARTNER, 3}, {31.1, SHIP, 5},    {37.1, SHIP, 2},    {39.1, PARTNER, 2},
                               {41.1, SHIP, 2},    {43.1, PARTNER, 3}, {47.1, SHIP, 3},    {51.1, PARTNER, 3}, {55.1, PARTNER, 2},
                               {58.1, SHIP, 3},    {66.1, SHIP, 2},    {69.1, SHIP, 2},    {72.1, SHIP, 5},    {78.1, PARTNER, 2},
                               {81.1, PARTNER, 2}, {84.1, PARTNER, 3}, {88.1, PARTNER, 2}, {91.1, PARTNER, 9}, {101.1, SHIP, 3},
                               {104.1, PARTNER, 2}, {107.1, SHIP, 2},  {111.1, PARTNER, 2}},
                     .others = {{CutsceneEnterBlackHole::RUMBLE_TIME, NONE, "sound rumble", 0}},
                     .cover = CutsceneEnterBlackHole::COVER_TIME,
                     .done = CutsceneEnterBlackHole::DONE_TIME,
                     .until = 118.5});
  // The exit's ship and narration: five lines over the ship, none hung to the left, two
  // captions; the rumble at 0.1 s, a whistle at each look back. No music of its own and no
  // second speaker.
  scripts.push_back({.name = "ExitBlackHole",
                     .make = []() -> Cutscene* { return new CutsceneExitBlackHole(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = false,
                     .firstText = tid::CUTSCENEEXITBLACKHOLE1,
                     .lines = {{9.1, SHIP, 2}, {15.1, SHIP, 2}, {18.1, SHIP, 2}, {21.1, SHIP, 3}, {26.1, SHIP, 2}, {36.1, C, 2}, {39.1, C, 4}},
                     .others = {{0.1, NONE, "sound rumble", 0}, {12.1, NONE, "sound whistle", 0}, {13.1, NONE, "sound whistle", 0}},
                     .cover = CutsceneExitBlackHole::COVER_TIME,
                     .done = CutsceneExitBlackHole::DONE_TIME,
                     .until = 47.5});
  return scripts;
}

using BlackHoleScript = ScriptOf<BlackHoleTimeline>;
CUTSCENE_SCRIPTS(BlackHoleScript, blackHoleScripts());

}  // namespace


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
  expectStarfield(layer[0], 0);
  expectBlackPull(layer[1], Vector3(0, 300, 0));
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
  Spaceship360* hero = expectHeroShip(scene, layer[18], {.at = Vector3(800, 0, 0), .heading = 0.0f, .thrust = 0.25f, .thrustRate = 0.5f});
  auto* wingman = dynamic_cast<SpaceshipHensolo360*>(layer[19]);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, wingman);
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
  expectStarfield(layer[0], 2);
  expectBlackPull(layer[1], Vector3(0, 0, 0));
  Spaceship360* hero = expectHeroShip(scene, layer[2], {.at = Vector3(-1600, 0, 0), .thrust = 1.0f, .thrustRate = 0.5f});
  ASSERT_NE(hero, nullptr);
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
