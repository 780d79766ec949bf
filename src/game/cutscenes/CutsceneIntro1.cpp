/*
 * Shows two captions and a place label before a camera that never moves, then covers the picture
 * and reports the end two seconds later.
 */
#include "game/cutscenes/CutsceneIntro1.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/effects/SpeechBubble.h"
#include "text/TextIdsInGame.h"

CutsceneIntro1::CutsceneIntro1() : Cutscene(true) {
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  smoothCamera()->jumpTo(float(-2 * halfW()), 0.0f, camera->position.z);
}

CutsceneIntro1::~CutsceneIntro1() = default;

void CutsceneIntro1::tickContents(double t, double dt) {
  const int w = halfW(), h = halfH();
  if (cue(4.5)) showCaption(cutsceneText(tid::CUTSCENEINTRO1X1), 3.0);
  if (cue(8.5)) showCaption(cutsceneText(tid::CUTSCENEINTRO1X2), 3.0);
  if (cue(9.5)) {
    // A label on the galaxy, not a speaker's bubble: it stays where it is put.
    auto* label = new SpeechBubble(1, false);
    // The camera stands at x = -2w, so its left edge is -3w. The sum comes to x = -3w + 138 and y
    // = 143 - h: 138 units from the left edge and 143 above the bottom, whatever the screen size.
    label->position = Vector3(float(3 * (51 - w) - 15), float((141 - h) + 2), 0.0f);
    label->show(cutsceneText(tid::SOLARSYSTEM), float(2 * w / 3), 6.0);
    pSpriteLayer->addChild(label);
    playSound("pop");
  }
  if (cue(14.5)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
