/*
 * Plays the parting in front of a still camera, so w and -w stay the picture's edges throughout.
 * The constructor sets both ships and the wreck at their starting places, and tickContents moves
 * them by spans of the clock around the spoken lines. Turns come before departures: each ship
 * first swings to the heading it will leave on and then flies. The quarter height q is worked out
 * the same way in both methods, which keeps the spans joined to the starting places.
 */
#include "game/cutscenes/CutsceneSplitUp.h"

#include <cmath>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENESPLITUP1 onwards, one row per text in the order of their ids; no bubble is flipped.
using S = Cutscene::Speaker;
// Start, speaker and seconds shown. The rows are tied to the movements: the wingman's first line
// at 22 comes as it arrives, and the last line ends at 66, a second before it turns away.
constexpr Cutscene::SpokenLine LINES[] = {
    {6, S::SHIP, 2}, {9, S::SHIP, 3}, {13, S::SHIP, 4}, {18, S::SHIP, 3}, {22, S::WINGMAN, 2}, {25, S::WINGMAN, 3},
    {30, S::SHIP, 2}, {33, S::WINGMAN, 4}, {38, S::WINGMAN, 3}, {42, S::WINGMAN, 4}, {47, S::WINGMAN, 3},
    {51, S::WINGMAN, 3}, {55, S::WINGMAN, 2}, {59, S::WINGMAN, 4}, {64, S::SHIP, 2},
};

}  // namespace

CutsceneSplitUp::CutsceneSplitUp() {
  const float w = float(halfW()), q = float(screenH() / 4);
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  Skin* corona = oxa->pResourceManager->get<Skin>("godcorona2:0");
  pSpriteLayer->addChild(new Sun(-w, q + 50, 0, 1.5f, 0xFFFFFFFF, corona, 2.0f, 0x80FF4000));
  auto* hero = new Spaceship360();
  hero->setPosition(0, -q, 0);
  hero->updateXform();
  // A slight upward slant to the right, 22.5 degrees. The same angle returns in the turns and in
  // the direction of the final flight, so the three must be changed together.
  hero->heading = PI / 8;
  hero->thrust.rate = 0.5f;
  hero->thrust.setValue(0.25f);
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  auto* wingman = new SpaceshipHensolo360();
  wingman->setPosition(-3 * w, -q, 0);
  wingman->updateXform();
  wingman->heading = 0;
  wingman->thrust.rate = 0.5f;
  wingman->thrust.setValue(0.5f);
  pSpriteLayer->addChild(wingman);
  pSpeakerAlt = wingman;
  pCrabWreck = new Renderable();
  pCrabWreck->setSkin(oxa->pResourceManager->get<Skin>("crabWreck:0"));
  // Out of sight until 2 s, when the span takes over from 1.1w, also beyond the edge.
  pCrabWreck->setPosition(2 * w, 0, 0);
  pCrabWreck->updateXform();
  addChild(pCrabWreck);
}

void CutsceneSplitUp::tickContents(double t, double dt) {
  const float w = float(halfW()), h = float(halfH()), q = float(screenH() / 4);
  if (span(2, 62)) {
    // It drifts from just beyond the right edge to above the top, shrinking fast, then slowly.
    const float p = progress(t, 2, 62);
    pCrabWreck->rotation.z = float(t);
    // Falls from 1.25 to 0.5 along an ease-out curve: at p 0.5 the scale is already 1.25 - 0.75 *
    // 0.75, about 0.69.
    pCrabWreck->setScaleXY(1.25f - 0.75f * (1 - (1 - p) * (1 - p)));
    place(pCrabWreck, Vector3(1.1f * w, 0, 0), Vector3(-0.5f * w, 1.2f * h, 0), p, 1);
  }
  sayLinesDue(LINES, tid::CUTSCENESPLITUP1);
  CutsceneShip* hero = pSpeaker;
  CutsceneShip* wingman = pSpeakerAlt;
  if (span(9, 22)) place(wingman, Vector3(-3 * w, -q, 0), Vector3(-0.5f * w, -q, 0), progress(t, 9, 22), 3);
  if (cue(20)) wingman->thrust.setTarget(0.25f, 0);
  // From PI / 8 to PI in half a second, so the ship faces the wingman on its left before it
  // answers at 30 s. The turn at 68 s runs the same arc backwards.
  if (span(29, 29.5)) hero->heading = PI / 8 + (7 * PI / 8) * progress(t, 29, 29.5);
  if (span(67, 68)) wingman->heading = PI * progress(t, 67, 68);
  if (cue(68)) wingman->thrust.setTarget(0.5f, 0);
  // Ends just beyond the left edge at -w, as the cover begins at 73 s.
  if (span(68, 73)) place(wingman, Vector3(-0.5f * w, -q, 0), Vector3(-1.2f * w, -q, 0), progress(t, 68, 73), 2);
  if (span(68, 70)) hero->heading = PI - (7 * PI / 8) * progress(t, 68, 70);
  if (cue(70)) hero->thrust.setTarget(1.0f, 0);
  if (span(70, 75)) {
    // Off along its own heading, a screen's width in five seconds.
    const float d = 2 * w;
    // The cosine and sine split the distance d along the heading: about 1.85w to the right and
    // 0.77w up, which keeps the ship flying nose first.
    place(hero, Vector3(0, -q, 0), Vector3(d * std::cos(PI / 8), -q + d * std::sin(PI / 8), 0), progress(t, 70, 75), 2);
  }
  if (cue(73)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
