/*
 * Stages the scene in two steps: the constructor places sun, planet and both ships, and
 * tickContents then moves everything by the scene's clock. One-off actions hang on cue(),
 * movements on span(), and each position or heading is worked out afresh from the time instead of
 * being added up tick by tick. The ships are reached through pSpeaker and pSpeakerAlt, which the
 * constructor must have set. A movement starts where the one before it ended, so their times and
 * end points have to be changed together.
 */
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"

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

// CUTSCENEHENSOLOLEAVES1 onwards, one row per text in the order of their ids; no bubble is
// flipped. From the sixteenth line on the wingman talks ever faster, down to a quarter of a
// second a line, two lines a second.
using S = Cutscene::Speaker;
// Each row gives the start time, the speaker and the seconds the line stays. In the fast stretch a
// quarter of a second is left between lines: the one at 89.85 lasts 1.25 s, to 91.1, and the next
// starts at 91.35.
constexpr Cutscene::SpokenLine LINES[] = {
    {11.1, S::SHIP, 3}, {17.1, S::WINGMAN, 2}, {20.1, S::WINGMAN, 3}, {24.1, S::SHIP, 3}, {28.1, S::SHIP, 4},
    {33.1, S::SHIP, 3}, {36.1, S::WINGMAN, 4}, {41.1, S::WINGMAN, 3}, {45.1, S::SHIP, 3}, {49.1, S::WINGMAN, 3},
    {53.1, S::WINGMAN, 3}, {57.1, S::WINGMAN, 3}, {61.1, S::WINGMAN, 3}, {65.1, S::WINGMAN, 3}, {69.1, S::SHIP, 1},
    {71.1, S::WINGMAN, 3}, {75.1, S::WINGMAN, 2.75}, {78.6, S::WINGMAN, 2.5}, {81.6, S::WINGMAN, 2},
    {84.1, S::WINGMAN, 1.75}, {86.1, S::WINGMAN, 1.75}, {88.1, S::WINGMAN, 1.5}, {89.85, S::WINGMAN, 1.25},
    {91.35, S::WINGMAN, 1}, {92.6, S::WINGMAN, 0.75}, {93.6, S::WINGMAN, 0.5}, {94.35, S::WINGMAN, 0.25},
    {94.85, S::WINGMAN, 0.25}, {95.35, S::WINGMAN, 0.25}, {95.85, S::WINGMAN, 0.25}, {96.35, S::WINGMAN, 0.25},
    {96.85, S::WINGMAN, 0.25}, {97.35, S::WINGMAN, 0.25}, {97.85, S::WINGMAN, 0.25}, {98.35, S::WINGMAN, 0.25},
    {98.85, S::WINGMAN, 0.25}, {99.35, S::WINGMAN, 0.25}, {99.85, S::WINGMAN, 0.25}, {100.35, S::WINGMAN, 0.25},
    {103.35, S::WINGMAN, 3}, {107.35, S::WINGMAN, 4}, {112.35, S::WINGMAN, 2}, {115.35, S::SHIP, 2},
    {118.35, S::WINGMAN, 2}, {121.35, S::WINGMAN, 2}, {123.35, S::SHIP, 1}, {125.35, S::SHIP, 2},
    {128.35, S::WINGMAN, 3}, {132.35, S::WINGMAN, 3}, {136.35, S::WINGMAN, 3}, {148.35, S::SHIP, 2},
    {151.35, S::SHIP, 2},
};
// The text of a row follows from its place in the table, so a dropped or added row would shift the
// texts after it. The count catches that, but not two rows swapped.
static_assert(std::size(LINES) == 52);

}  // namespace

CutsceneRuzDaveLeaves::CutsceneRuzDaveLeaves() {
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
  // Out of sight on the right, at the x where its flight starts at 11.1 s. That flight runs at y
  // 0, so the height given here is gone before the wingman comes into view.
  wingman->setPosition(float(3 * w), float(-(h / 2)), 0);
  wingman->updateXform();
  // Heading PI faces left, the way it flies in; 0 faces right.
  wingman->heading = PI;
  pSpriteLayer->addChild(wingman);
  pSpeakerAlt = wingman;
  // The view starts at -4w to -2w with the ship beyond its left edge at -5w. Both reach 0 at 10.1
  // s, and the ship, with the longer way to go, catches up with the picture.
  smoothCamera()->jumpTo(float(-3 * w), 0.0f, camera->position.z);
}

void CutsceneRuzDaveLeaves::tickContents(double t, double dt) {
  const float w = float(halfW());
  CutsceneShip* hero = pSpeaker;
  CutsceneShip* wingman = pSpeakerAlt;
  if (cue(0.1)) panCamera(0, 0, 0, 3, 10.0);
  if (span(0.1, 10.1)) place(hero, Vector3(-5 * w, 0, 0), Vector3(0, 0, 0), progress(t, 0.1, 10.1), 3);
  if (cue(8.1)) hero->thrust.setTarget(0.25f, 0);
  if (span(11.1, 17.1)) place(wingman, Vector3(3 * w, 0, 0), Vector3(0.5f * w, 0, 0), progress(t, 11.1, 17.1), 3);
  if (cue(15.1)) {
    wingman->thrust.setTarget(0.25f, 0);
    // The pan ends at 17.1 s, just as the wingman stops at 0.5w, and centres the view midway
    // between the two ships.
    panCamera(0.25f * w, 0, 0, 6, 2.0);
  }
  sayLinesDue(LINES, tid::CUTSCENEHENSOLOLEAVES1);
  if (cue(121.35)) playSound("whistle");
  // It turns round to face the way it will go.
  if (span(121.35, 121.85)) wingman->heading = PI * (1 - progress(t, 121.35, 121.85));
  if (cue(136.35)) wingman->thrust.setTarget(0.5f, 0);
  // The view's right edge is at 1.25w by now, so an end at 1.5w takes the wingman out of the
  // picture.
  if (span(138.35, 141.35)) place(wingman, Vector3(0.5f * w, 0, 0), Vector3(1.5f * w, 0, 0), progress(t, 138.35, 141.35), 2);
  // Left behind, the players' ship looks back after it, then ahead again.
  if (cue(143.35)) playSound("whistle");
  if (span(143.35, 144.35)) hero->heading = PI * progress(t, 143.35, 144.35);
  if (cue(145.35)) playSound("whistle");
  if (span(145.35, 146.35)) hero->heading = PI * (1 - progress(t, 145.35, 146.35));
  // The cover needs one second to turn black and the scene ends two seconds after this cue. The
  // music is left alone because the chapter map goes on with it.
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
