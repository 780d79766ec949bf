// The wingman's scenes: its arrival, the split-up and its leaving: each scene's script as a row run
// by the shared drivers (CutsceneTimeline.h), and where the camera and the actors stand at chosen
// moments of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CutsceneTimeline.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"
#include "game/cutscenes/CutsceneWingman.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"

using namespace cutscenetest;

namespace {

constexpr By SHIP = By::SHIP, PARTNER = By::PARTNER, PARTNER_LEFT = By::PARTNER_LEFT;

std::vector<SceneScript> wingmanScripts() {
  std::vector<SceneScript> scripts;
  // The talk with the wingman, whose lines hang to its left; the hero's cry at 9 s with the
  // whistle and the droppings, once each; the last two lines from beyond the view's right
  // edge, hung to the left. The map's theme plays on.
  scripts.push_back(
      {.name = "Wingman",
       .make = []() -> Cutscene* { return new CutsceneWingman(); },
       .music = nullptr,
       .bShip = true,
       .bPartner = true,
       .firstText = tid::CUTSCENEWINGMAN1,
       .lines = {{2, SHIP, 3},           {7, PARTNER_LEFT, 2},   {9, SHIP, 2},           {12, SHIP, 2},
                 {15, SHIP, 3},          {19, PARTNER_LEFT, 3},  {23, PARTNER_LEFT, 3},  {27, PARTNER_LEFT, 4},
                 {32, SHIP, 2},          {35, PARTNER_LEFT, 4},  {40, SHIP, 2},          {43, PARTNER_LEFT, 4},
                 {48, SHIP, 4},          {53, SHIP, 4},          {58, SHIP, 3},          {62, PARTNER_LEFT, 3},
                 {66, PARTNER_LEFT, 4},  {71, SHIP, 4},          {76, SHIP, 4},          {80, PARTNER_LEFT, 3},
                 {84, PARTNER_LEFT, 3},  {88, PARTNER_LEFT, 4},  {93, PARTNER_LEFT, 3},  {97, PARTNER_LEFT, 3},
                 {101, SHIP, 1},         {103, SHIP, 2},         {106, PARTNER_LEFT, 2}, {109, PARTNER_LEFT, 4},
                 {114, PARTNER_LEFT, 5}, {120, PARTNER_LEFT, 3}, {124, PARTNER_LEFT, 3}, {128, PARTNER_LEFT, 1},
                 {134, By::SHIP_LEFT, 2, NONE, UNATTACHED},      {137, PARTNER_LEFT, 2, NONE, UNATTACHED}},
       .others = {{9, NONE, "sound whistle", 0}, {9, NONE, "sound droppingsSound", 0}},
       .cover = 140,
       .done = 142,
       .until = 142.5});
  // The wreck's drift under the talk, every line opening to the right. The map's theme plays on.
  scripts.push_back({.name = "SplitUp",
                     .make = []() -> Cutscene* { return new CutsceneSplitUp(); },
                     .music = nullptr,
                     .bShip = true,
                     .bPartner = true,
                     .firstText = tid::CUTSCENESPLITUP1,
                     .lines = {{6, SHIP, 2},     {9, SHIP, 3},     {13, SHIP, 4},    {18, SHIP, 3},    {22, PARTNER, 2},
                               {25, PARTNER, 3}, {30, SHIP, 2},    {33, PARTNER, 4}, {38, PARTNER, 3}, {42, PARTNER, 4},
                               {47, PARTNER, 3}, {51, PARTNER, 3}, {55, PARTNER, 2}, {59, PARTNER, 4}, {64, SHIP, 2}},
                     .others = {},
                     .cover = 73,
                     .done = 75,
                     .until = 75.5});
  // The 52 lines, every one opening to the right, among them the wingman's count of thirteen
  // lines of a quarter second, two a second; a whistle as it turns to go and at each of the
  // hero's looks after it. The theme starts here.
  std::vector<Line> leaving = {
      {11.1, SHIP, 3},      {17.1, PARTNER, 2},   {20.1, PARTNER, 3},    {24.1, SHIP, 3},     {28.1, SHIP, 4},
      {33.1, SHIP, 3},      {36.1, PARTNER, 4},   {41.1, PARTNER, 3},    {45.1, SHIP, 3},     {49.1, PARTNER, 3},
      {53.1, PARTNER, 3},   {57.1, PARTNER, 3},   {61.1, PARTNER, 3},    {65.1, PARTNER, 3},  {69.1, SHIP, 1},
      {71.1, PARTNER, 3},   {75.1, PARTNER, 2.75}, {78.6, PARTNER, 2.5}, {81.6, PARTNER, 2},  {84.1, PARTNER, 1.75},
      {86.1, PARTNER, 1.75}, {88.1, PARTNER, 1.5}, {89.85, PARTNER, 1.25}, {91.35, PARTNER, 1}, {92.6, PARTNER, 0.75},
      {93.6, PARTNER, 0.5}};
  for (int k = 0; k < 13; ++k) leaving.push_back({94.35 + 0.5 * k, PARTNER, 0.25});
  for (const Line& l : std::initializer_list<Line>{{103.35, PARTNER, 3}, {107.35, PARTNER, 4}, {112.35, PARTNER, 2},
                                                   {115.35, SHIP, 2},    {118.35, PARTNER, 2}, {121.35, PARTNER, 2},
                                                   {123.35, SHIP, 1},    {125.35, SHIP, 2},    {128.35, PARTNER, 3},
                                                   {132.35, PARTNER, 3}, {136.35, PARTNER, 3}, {148.35, SHIP, 2},
                                                   {151.35, SHIP, 2}})
    leaving.push_back(l);
  scripts.push_back({.name = "RuzDaveLeaves",
                     .make = []() -> Cutscene* { return new CutsceneRuzDaveLeaves(); },
                     .music = "musicTheme",
                     .bShip = true,
                     .bPartner = true,
                     .firstText = tid::CUTSCENEHENSOLOLEAVES1,
                     .lines = leaving,
                     .others = {{121.35, NONE, "sound whistle", 0}, {143.35, NONE, "sound whistle", 0}, {145.35, NONE, "sound whistle", 0}},
                     .cover = 154.35,
                     .done = 156.35,
                     .until = 157.0});
  return scripts;
}

using WingmanScript = ScriptOf<CutsceneTimeline>;
CUTSCENE_SCRIPTS(WingmanScript, wingmanScripts());

}  // namespace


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

// The scene: a sun up and left, a planet down and right, the hero at the origin, the wingman
// one and a half screens to the right facing left; the camera a screen and a half to the left.
// The hero flies in to the origin with the camera, the wingman to x = 200, the camera on to
// 100; the wingman turns and leaves to x = 600, out of the view; the hero looks after it and
// ahead again.
TEST_F(CutsceneTimeline, RuzDaveLeavesFlightsAndTurns) {
  CutsceneRuzDaveLeaves scene;
  const std::vector<OxaBase*> layer = layerOf(scene);
  ASSERT_EQ(layer.size(), 4u) << "no star field without the menus";
  expectSun(layer[0], {{-400, 200, 0}, 1.0f, 0xFFFFFFFFu, "godcorona2:0", 1.5f, 0x80FF8000u});
  auto* planet = static_cast<Renderable*>(layer[1]);
  EXPECT_EQ(planet->pSkin, skin("planets:0"));
  EXPECT_EQ(planet->position, Vector3(320, -180, 0));
  Spaceship360* hero = expectHeroShip(scene, layer[2], {.at = Vector3(0, 0, 0), .heading = 0.0f, .thrust = 1.0f});
  auto* wingman = dynamic_cast<SpaceshipHensolo360*>(layer[3]);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(scene.pSpeakerAlt, wingman);
  EXPECT_EQ(wingman->position, Vector3(1200, -150, 0));
  EXPECT_FLOAT_EQ(wingman->heading, PI);
  EXPECT_EQ(wingman->thrust.value, 0.5f);
  EXPECT_FLOAT_EQ(cameraX(scene), -1200);
  EXPECT_EQ(scene.camera->position.y, 0.0f);

  Recorder r;
  runTo(&scene, r, tickOf(0.1));
  EXPECT_NEAR(hero->position.x, -2000 * (1 - easeOut(float((tickOf(0.1) - 0.1) / 10))), 1e-3);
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
