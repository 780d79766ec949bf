/*
 * Tells a parting from one table and a set of timed moves: LINES says who speaks, when and for how
 * long, and tickContents picks the text from the row's index. Ships and camera move in windows
 * that build on one another, from the flights in, through the talk, to the wingman's exit and the
 * hero's two turns, so shifting one time means checking those after it. The script relies on the
 * two speakers set in the constructor, which must live as long as the scene.
 */
#include "game/cutscenes/CutsceneWingmanLeaves.h"

#include <iterator>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct Line {
  double time;
  bool bWingman;  // else the players' ship
  // How long the line lasts. The pauses shrink along with it: the line at 71.1 s ends at 74.1, a
  // second before the next, while the one at 94.35 s lasts 0.25 s and leaves a pause of only 0.25.
  double seconds;
};
// CUTSCENEHENSOLOLEAVES1 onwards, one row per text in the order of their ids; no bubble is
// flipped. From the sixteenth line on the wingman talks ever faster, down to a quarter of a
// second a line, two lines a second.
constexpr Line LINES[] = {
    {11.1, false, 3},    {17.1, true, 2},     {20.1, true, 3},     {24.1, false, 3},    {28.1, false, 4},
    {33.1, false, 3},    {36.1, true, 4},     {41.1, true, 3},     {45.1, false, 3},    {49.1, true, 3},
    {53.1, true, 3},     {57.1, true, 3},     {61.1, true, 3},     {65.1, true, 3},     {69.1, false, 1},
    {71.1, true, 3},     {75.1, true, 2.75},  {78.6, true, 2.5},   {81.6, true, 2},     {84.1, true, 1.75},
    {86.1, true, 1.75},  {88.1, true, 1.5},   {89.85, true, 1.25}, {91.35, true, 1},    {92.6, true, 0.75},
    {93.6, true, 0.5},   {94.35, true, 0.25}, {94.85, true, 0.25}, {95.35, true, 0.25}, {95.85, true, 0.25},
    {96.35, true, 0.25}, {96.85, true, 0.25}, {97.35, true, 0.25}, {97.85, true, 0.25}, {98.35, true, 0.25},
    {98.85, true, 0.25}, {99.35, true, 0.25}, {99.85, true, 0.25}, {100.35, true, 0.25}, {103.35, true, 3},
    {107.35, true, 4},   {112.35, true, 2},   {115.35, false, 2},  {118.35, true, 2},   {121.35, true, 2},
    {123.35, false, 1},  {125.35, false, 2},  {128.35, true, 3},   {132.35, true, 3},   {136.35, true, 3},
    {148.35, false, 2},  {151.35, false, 2},
};
// Text ids are taken from row numbers, so a lost or extra row would shift the later texts; this
// stops the build instead.
static_assert(std::size(LINES) == 52);

}  // namespace

CutsceneWingmanLeaves::CutsceneWingmanLeaves() {
  const int w = halfW(), h = halfH();
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  Skin* corona = oxa->pResourceManager->get<Skin>("godcorona2:0");
  pSpriteLayer->addChild(new Sun(float(-w), float(h / 2 + 50), 0, 1.0f, 0xFFFFFFFF, corona, 1.5f, 0x80FF8000));
  auto* planet = new Renderable();
  planet->setSkin(oxa->pResourceManager->get<Skin>("planets:0"));
  planet->setPosition(float(w) * 0.8f, float(h) * -0.6f, 0);
  planet->updateXform();
  pSpriteLayer->addChild(planet);
  auto* hero = new Spaceship360();
  hero->thrust.rate = 0.5f;
  hero->thrust.setValue(1.0f);
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  auto* wingman = new SpaceshipHensolo360();
  wingman->thrust.setValue(0.5f);
  wingman->thrust.rate = 0.5f;
  // Out of view until 11.1 s, when the flight in brings the height to 0 as well.
  wingman->setPosition(float(3 * w), float(-(h / 2)), 0);
  wingman->updateXform();
  wingman->heading = PI;
  pSpriteLayer->addChild(wingman);
  pSpeakerAlt = wingman;
  // The view's left edge is then at -4 half widths, and the hero comes in from -5.
  smoothCamera()->jumpTo(float(-3 * w), 0.0f, camera->position.z);
}

void CutsceneWingmanLeaves::tickContents(double t, double dt) {
  const float w = float(halfW());
  CutsceneShip* hero = pSpeaker;
  CutsceneShip* wingman = pSpeakerAlt;
  if (cue(0.1)) panCamera(0, 0, 0, 3, 10.0);
  // Ship and camera share the window and the style, so the hero makes up the two half widths it
  // starts behind and both come to rest at 0 together.
  if (span(0.1, 10.1)) place(hero, Vector3(-5 * w, 0, 0), Vector3(0, 0, 0), progress(t, 0.1, 10.1), 3);
  if (cue(8.1)) hero->thrust.setTarget(0.25f, 0);
  if (span(11.1, 17.1)) place(wingman, Vector3(3 * w, 0, 0), Vector3(0.5f * w, 0, 0), progress(t, 11.1, 17.1), 3);
  if (cue(15.1)) {
    wingman->thrust.setTarget(0.25f, 0);
    // Centres the view between the hero at 0 and the wingman's stop at 0.5 half widths.
    panCamera(0.25f * w, 0, 0, 6, 2.0);
  }
  for (size_t i = 0; i < std::size(LINES); ++i) {
    const Line& line = LINES[i];
    if (!cue(line.time)) continue;
    // Row 0 gives CUTSCENEHENSOLOLEAVES1 itself, and row 51 the id 51 further on.
    const std::string text = cutsceneText(TextId(tid::CUTSCENEHENSOLOLEAVES1 + int(i)));
    if (line.bWingman) sayAlt(text, false, line.seconds);
    else say(text, false, line.seconds);
  }
  if (cue(121.35)) playSound("whistle");
  // It turns round to face the way it will go.
  if (span(121.35, 121.85)) wingman->heading = PI * (1 - progress(t, 121.35, 121.85));
  if (cue(136.35)) wingman->thrust.setTarget(0.5f, 0);
  // The view's right edge is at 1.25 half widths, so the wingman ends a quarter beyond it.
  if (span(138.35, 141.35)) place(wingman, Vector3(0.5f * w, 0, 0), Vector3(1.5f * w, 0, 0), progress(t, 138.35, 141.35), 2);
  // Left behind, the players' ship looks back after it, then ahead again.
  if (cue(143.35)) playSound("whistle");
  if (span(143.35, 144.35)) hero->heading = PI * progress(t, 143.35, 144.35);
  if (cue(145.35)) playSound("whistle");
  if (span(145.35, 146.35)) hero->heading = PI * (1 - progress(t, 145.35, 146.35));
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
