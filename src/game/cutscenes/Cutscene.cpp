/*
 * Builds the shared parts of a story screen and gives its script the means to drive them. A
 * timetable line passes from sayLinesDue through say, sayAlt or showCaption to a bubble on the
 * sprite layer or to the caption group, which has a context of its own. Spoken lines are dropped
 * until the scene has set the matching speaker. Pans are linked to the camera as moves, while a
 * shake writes straight into the camera's fields. Music and sounds go through the program's shared
 * audio and resource manager.
 */
#include "game/cutscenes/Cutscene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/GameCamera.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/app/GameState.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/effects/ChildGroup.h"
#include "game/cutscenes/actors/CutsceneShip.h"
#include "game/cutscenes/scenery/Galaxy.h"
#include "game/effects/SpeechBubble.h"

Cutscene::Cutscene(bool bWithGalaxy) {
  pSpriteLayer = new OxaBase();
  addChild(pSpriteLayer);
  pCaptionContext = new Context();
  addChild(pCaptionContext);
  // Each line centred on x, the block's last line standing on the caption line.
  pCaption = new ChildGroup(gameState->pFontLarge, 0.0f, float(10 - screenH() / 2), 0.0f, true,
                            int(TEXT_CENTERX | TEXT_BOTTOM));
  pCaption->wrapWidth = 0.9f * float(screenW());
  // Every showCaption builds into this same group, so it has to outlast its text.
  pCaption->bRemoveWhenEmpty = false;
  pCaptionContext->addChild(pCaption);
  if (bWithGalaxy) pSpriteLayer->addChild(new Galaxy());
}

Cutscene::~Cutscene() = default;

// u is passed on unclamped: a script that feeds in progress from outside its span gets whatever
// the style yields there.
void Cutscene::place(Renderable* r, Vector3 from, Vector3 to, float u, int style) {
  const Vector3 p = blendVectorByStyle(from, to, u, style);
  r->setPosition(p.x, p.y, p.z);
  r->updateXform();
}

Renderable* Cutscene::picture(const char* skin, float x, float y, float z) {
  auto* r = new Renderable();
  r->setSkin(oxa->pResourceManager->get<Skin>(skin));
  r->setPosition(x, y, z);
  return r;
}

int Cutscene::screenW() { return oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : 800; }
int Cutscene::screenH() { return oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualHeight : 600; }

// The cast checks nothing, so the screen's camera must be a SmoothCamera.
SmoothCamera* Cutscene::smoothCamera() const { return static_cast<SmoothCamera*>(camera); }

void Cutscene::onEnter(bool) {
  OxaAudio* audio = oxa ? oxa->pOxaAudio : nullptr;
  if (!pMusic || !audio || audio->pMusic == pMusic) return;
  audio->switchMusic(pMusic);
}

// The target depth is read when the pan is queued, not when the move begins.
void Cutscene::panCamera(float x, float y, float, int style, double seconds) {
  // Pans never zoom: the move keeps the camera's own depth.
  auto* move = new GameCamera(x, y, camera->position.z);
  move->style = style;
  move->duration = seconds;
  BasicLink::append(move, camera);
}

void Cutscene::showCaption(const std::string& text, double seconds) { pCaption->build(text, seconds); }

void Cutscene::say(const std::string& text, bool bFlip, double seconds) {
  if (!pSpeaker) return;
  attachSpeechBubble(pSpeaker, text, bFlip, seconds);
  playSound("speechBeep");
}

void Cutscene::sayAlt(const std::string& text, bool bFlip, double seconds) {
  if (!pSpeakerAlt) return;
  attachSpeechBubble(pSpeakerAlt, text, bFlip, seconds);
  playSound("speechBeep2");
}

void Cutscene::attachSpeechBubble(CutsceneShip* actor, const std::string& text, bool bFlip, double seconds) {
  if (!actor) return;
  auto* bubble = new SpeechBubble(0, actor == pSpeakerAlt);
  const Vector3 offset(bFlip ? -20.0f : 20.0f, 20.0f, 0.0f);
  if (bFlip) bubble->scale.x = -1.0f;
  // The bubble stops 5 units inside the edge of the view at depth 0 on the side it grows to.
  const float halfView = -camera->position.z;
  const float left = camera->position.x - halfView, right = camera->position.x + halfView;
  // On a screen 800 wide with the camera at x 0 and z -400, the view runs from -400 to 400. An
  // actor at 250 speaking unflipped gives x 270 and a first width of 266; that would end at 536,
  // past 395, so the width shrinks to 125.
  const float x = actor->position.x + offset.x;
  float width = float(screenW() / 3);
  if (bFlip && x - width < left + 5.0f) width = x - (left + 5.0f);
  if (!bFlip && x + width > right - 5.0f) width = (right - 5.0f) - x;
  // The actor's fraction is dropped before the whole offset is added, so x and y land on whole
  // units: an actor at 100.7 puts an unflipped bubble at 120.
  bubble->position = Vector3(std::trunc(actor->position.x) + offset.x, std::trunc(actor->position.y) + offset.y,
                             actor->position.z + offset.z);
  bubble->show(text, width, seconds);
  pSpriteLayer->addChild(bubble);
  actor->follower.setTarget(bubble);
  actor->followerOffset = offset;
}

void Cutscene::sayLinesDue(std::span<const SpokenLine> lines, int32_t firstText) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const SpokenLine& line = lines[i];
    // Each line is tested on its own, so one long tick can say several, in table order. At time
    // 2.0 with a dt of 0.5, lines at 1.6 and 2.0 are both said, but one at 1.5 belonged to the
    // tick before. Of two captions due together, the later replaces the earlier.
    if (!cue(line.time)) continue;
    // The text follows from the line's index, so a line inserted in the table shifts the text of
    // all lines after it.
    const std::string text = cutsceneText(TextId(firstText + int32_t(i)));
    switch (line.by) {
      case Speaker::CAPTION: showCaption(text, line.seconds); break;
      case Speaker::SHIP: say(text, false, line.seconds); break;
      case Speaker::SHIP_FLIPPED: say(text, true, line.seconds); break;
      case Speaker::WINGMAN: sayAlt(text, false, line.seconds); break;
      case Speaker::WINGMAN_FLIPPED: sayAlt(text, true, line.seconds); break;
    }
  }
}

void Cutscene::setCoverTarget(float target) {
  // Without a registered service the request does nothing.
  if (cutsceneServices.setCoverTarget) cutsceneServices.setCoverTarget(target);
}

void Cutscene::coverAndFadeMusic() {
  setCoverTarget(1.0f);
  fadeMusic();
}

void Cutscene::fadeMusic(double seconds) {
  OxaAudio* audio = oxa ? oxa->pOxaAudio : nullptr;
  if (audio && audio->pMusic) {
    audio->pMusic->setVolume(0, seconds);
    // Only the shared current music is cleared, not the screen's own pMusic. A second fade
    // therefore finds nothing to do, and the first slide runs on undisturbed.
    audio->pMusic = nullptr;
  }
}

void Cutscene::playSound(const char* name) { oxa->pResourceManager->get<Sound>(name)->play(); }

void Cutscene::playSoundAt(const char* name, float x, float y, float z, float factor) {
  // The channel object goes at once; the playback goes on.
  SoundChannel channel(oxa->pResourceManager->get<Sound>(name));
  SoundChannel::setPanFromPosition(&channel, x, y, z);
  channel.setFrequency(factor, 0);
  channel.play();
}

void Cutscene::playSoundWith(const char* name, float volume, float factor) {
  SoundChannel channel(oxa->pResourceManager->get<Sound>(name));
  channel.setVolume(volume, 0);
  channel.setFrequency(factor, 0);
  channel.play();
}

void Cutscene::shakeCamera(double strength, double seconds) {
  SmoothCamera* cam = smoothCamera();
  cam->shakeStrength = strength;
  cam->shakeDuration = seconds;
  // A new shake replaces one still running instead of adding to it; without this reset it would
  // start partway through its course.
  cam->shakeTime = 0.0;
}
