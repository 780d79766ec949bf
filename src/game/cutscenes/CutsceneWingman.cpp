/*
 * Stages a talk between two ships: the timed lines come from a table handed to sayLinesDue, while
 * tickContents moves ships and camera around them in fixed windows. The constructor makes both
 * ships the scene's speakers, and tickContents checks them for null before it moves them. The
 * times interlock: the last line spoken in view ends at 129 s, when the hero turns to leave, and
 * the off-screen lines begin at 134 s, when the wingman's flight ends.
 */
#include "game/cutscenes/CutsceneWingman.h"

#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/effects/SpeechBubble.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENEWINGMAN1 onwards, one row per text in the order of their ids.
using S = Cutscene::Speaker;
// The text follows from a row's place, so inserting or removing a row shifts the text of the rows
// after it.
constexpr Cutscene::SpokenLine LINES[] = {
    {2, S::SHIP, 3}, {7, S::WINGMAN_FLIPPED, 2}, {9, S::SHIP, 2}, {12, S::SHIP, 2}, {15, S::SHIP, 3},
    {19, S::WINGMAN_FLIPPED, 3}, {23, S::WINGMAN_FLIPPED, 3}, {27, S::WINGMAN_FLIPPED, 4}, {32, S::SHIP, 2},
    {35, S::WINGMAN_FLIPPED, 4}, {40, S::SHIP, 2}, {43, S::WINGMAN_FLIPPED, 4}, {48, S::SHIP, 4}, {53, S::SHIP, 4},
    {58, S::SHIP, 3}, {62, S::WINGMAN_FLIPPED, 3}, {66, S::WINGMAN_FLIPPED, 4}, {71, S::SHIP, 4}, {76, S::SHIP, 4},
    {80, S::WINGMAN_FLIPPED, 3}, {84, S::WINGMAN_FLIPPED, 3}, {88, S::WINGMAN_FLIPPED, 4}, {93, S::WINGMAN_FLIPPED, 3},
    {97, S::WINGMAN_FLIPPED, 3}, {101, S::SHIP, 1}, {103, S::SHIP, 2}, {106, S::WINGMAN_FLIPPED, 2},
    {109, S::WINGMAN_FLIPPED, 4}, {114, S::WINGMAN_FLIPPED, 5}, {120, S::WINGMAN_FLIPPED, 3},
    {124, S::WINGMAN_FLIPPED, 3}, {128, S::WINGMAN_FLIPPED, 1},
};

// These lines carry their own ids: the 32 rows of LINES stop at the text before CUTSCENEWINGMAN33.
struct OffScreen {
  double time;
  TextId text;
  bool bWingman;
};
// Heard after both ships have left the view, from its right edge.
constexpr OffScreen LAST_LINES[] = {
    {134, tid::CUTSCENEWINGMAN33, false},
    {137, tid::CUTSCENEWINGMAN34, true},
};

}  // namespace

CutsceneWingman::CutsceneWingman() {
  const float w = float(halfW()), q = float(screenH() / 4);
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  Skin* corona = oxa->pResourceManager->get<Skin>("godcorona1:0");
  pSpriteLayer->addChild(new Sun(w - 250, q + 100, 0, 1.0f, 0xFFFFFFFF, corona, 1.5f, 0x80FF4000));
  pSpriteLayer->addChild(new Sun(w - 110, q + 50, 0, 1.5f, 0xFFFFFFFF, corona, 2.0f, 0x80FF4000));
  auto* hero = new Spaceship360();
  hero->heading = 0;
  hero->thrust.rate = 0.5f;
  hero->thrust.setValue(0.25f);
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  auto* wingman = new SpaceshipHensolo360();
  // Out of view to the left, where its flight at 2 s begins.
  wingman->setPosition(-3 * w, 0, 0);
  wingman->updateXform();
  wingman->thrust.rate = 0.5f;
  wingman->thrust.setValue(0.5f);
  pSpriteLayer->addChild(wingman);
  pSpeakerAlt = wingman;
}

void CutsceneWingman::tickContents(double t, double dt) {
  const float w = float(halfW());
  sayLinesDue(LINES, tid::CUTSCENEWINGMAN1);
  if (span(2, 7) && pSpeakerAlt) place(pSpeakerAlt, Vector3(-3 * w, 0, 0), Vector3(-0.5f * w, 0, 0), progress(t, 2, 7), 3);
  // At rate 0.5 a change of thrust takes two seconds, so it settles just as the wingman arrives at
  // 7 s.
  if (cue(5) && pSpeakerAlt) pSpeakerAlt->thrust.setTarget(0.25f, 0);
  if (cue(9)) {
    playSound("whistle");
    playSound("droppingsSound");
  }
  if (span(9, 9.5) && pSpeaker) pSpeaker->heading = PI * progress(t, 9, 9.5);
  // The ships stand at 0 and -0.5 half widths, and this centres the view between them.
  if (cue(12)) panCamera(-0.25f * w, 0, 0, 6, 5.0);
  if (span(129, 130) && pSpeaker) pSpeaker->heading = PI * (1 - progress(t, 129, 130));
  if (cue(130) && pSpeaker) pSpeaker->thrust.setTarget(1.0f, 0);
  if (span(130, 133) && pSpeaker) place(pSpeaker, Vector3(0, 0, 0), Vector3(2.5f * w, 0, 0), progress(t, 130, 133), 2);
  if (cue(131) && pSpeakerAlt) pSpeakerAlt->thrust.setTarget(0.5f, 0);
  if (span(131, 134) && pSpeakerAlt)
    place(pSpeakerAlt, Vector3(-0.5f * w, 0, 0), Vector3(2.5f * w, 0, 0), progress(t, 131, 134), 2);
  for (const OffScreen& line : LAST_LINES) {
    if (!cue(line.time)) continue;
    auto* bubble = new SpeechBubble(0, line.bWingman);
    // Since the pan the view is centred on -0.25 half widths, so its right edge is at 0.75 and the
    // bubble sits 20 units inside it. With a half width of 400, x would be 280.
    bubble->position = Vector3(0.75f * w - 20, 70, 0);
    bubble->scale = Vector3(-1, 1, 1);
    bubble->show(cutsceneText(line.text), 0, 2.0);
    pSpriteLayer->addChild(bubble);
    playSound(line.bWingman ? "speechBeep2" : "speechBeep");
  }
  if (cue(140)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
