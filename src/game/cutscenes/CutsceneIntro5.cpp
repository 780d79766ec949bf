/*
 * Runs a timed screen off one clock: the constructor lays out the scenery in drawing order, then
 * tickContents fires one-time steps with cue and moves things with span. The ship does not exist
 * until 2.1 s, so the moves that use pSpeaker test it first. Both sound loops are started in
 * tickContents and stopped in onExit and again in the destructor.
 */
#include "game/cutscenes/CutsceneIntro5.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/cutscenes/scenery/Portal.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/effects/SpeechBubble.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct Echo {
  double time;
  TextId text;
  double seconds;
};
// The calls into the dark, each a mirrored bubble at the mouth of the cannon.
constexpr Echo ECHOES[] = {
    {7.1, tid::CUTSCENEINTRO5X1, 2.0},
    {10.1, tid::CUTSCENEINTRO5X2, 3.0},
    {15.1, tid::CUTSCENEINTRO5X3, 3.0},
};

}  // namespace

CutsceneIntro5::CutsceneIntro5()
    : humChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))),
      rumbleChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("rumble"))) {
  const int w = halfW();
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  portal = new Portal(float(-w / 2), 0, 0, 2.0f, 0xFF8000FF, true);
  // Open from the first frame: the ship is already on its way through.
  portal->openAtOnce();
  pSpriteLayer->addChild(portal);
  cannonBack = picture("bossEggCannon:0", float(w) - CANNON_INSET, 0, 0);
  cannonFront = picture("bossEggCannon:1", float(w) - CANNON_INSET, 0, 0);
  pSpriteLayer->addChild(cannonBack);
  pSpriteLayer->addChild(cannonFront);
}

// Covers a teardown that does not go through onExit; after a normal exit stopLoop meets the same
// channels a second time.
CutsceneIntro5::~CutsceneIntro5() {
  stopLoop(rumbleChannel.get());
  stopLoop(humChannel.get());
}

void CutsceneIntro5::onExit(bool) {
  stopLoop(humChannel.get());
  stopLoop(rumbleChannel.get());
}

Vector3 CutsceneIntro5::shakeOffset(double t) {
  // The strength grows from 0, so the cannon does not jump when the shake starts: at 24.1 s A is
  // 1.5. Past 28.1 s the clamp holds it at 3.
  const float A = 3.0f * inverseLerpClamped(20.1f, 28.1f, float(t));
  // v runs from 0 to 1 about 6.3 times a second. At both ends, a = -0.25 and a = 0.75, the cosine
  // and the sine below are 0, so each loop starts and ends at the centre and the wrap shows no
  // jump.
  const float v = std::fmod(float(2.0 * std::numbers::pi * t), 1.0f);
  const float a = v - 0.25f;
  return Vector3(A * std::cos(6 * PI * a), A * std::sin(4 * PI * a), 0);
}

void CutsceneIntro5::tickContents(double t, double dt) {
  const float w = float(halfW());
  if (cue(0.1)) {
    // Pitch, pan and zero volume are set before play, so the loop starts silent and fades in over
    // a second.
    humChannel->setFrequency(0.5f, 0);
    humChannel->setPan(-0.5f, 0);
    humChannel->setVolume(0, 0);
    humChannel->setVolume(1.0f, 1.0);
    humChannel->play();
  }
  if (cue(2.1)) {
    auto* ship = new Spaceship360();
    ship->thrust.setValue(0.25f);
    // Between the two cannon pictures, so the front one covers the ship inside the barrel.
    BasicLink::insertBefore(ship, cannonFront, pSpriteLayer);
    pSpeaker = ship;
    // The channel object goes at once; the skid sweeps across the screen on its own.
    SoundChannel skid(oxa->pResourceManager->get<Sound>("skid"));
    skid.setPan(-0.5f, 0);
    skid.setPan(1.0f, 2.5);
    skid.play();
  }
  if (span(2.1, 5.1) && pSpeaker) {
    const float u = (float(t) - 2.1f) / 3.0f;
    const Vector3 p = blendVectorByStyle(Vector3(-w / 2, 0, 0), Vector3(w, 0, 0), u, 3);
    pSpeaker->setPosition(p.x, p.y, p.z);
    pSpeaker->setScaleXY(easeOut(0, 1, u));
    // From -12 PI to PI is 13 PI, six and a half turns, which leaves the ship facing left.
    pSpeaker->heading = easeOut(-12 * PI, PI, u);
  }
  if (cue(5.1)) {
    portal->setState(Portal::CLOSING, 0);
    playSoundAt("portalDisappear", -w / 2, 0, 0, 1.0f);
    humChannel->setVolume(0, 1.0);
  }
  for (const Echo& e : ECHOES) {
    if (!cue(e.time)) continue;
    auto* bubble = new SpeechBubble(0, false);
    bubble->position = Vector3(w - 5 - 20, 70, 0);
    bubble->scale = Vector3(-1, 1, 1);
    bubble->show(cutsceneText(e.text), 0, e.seconds);
    pSpriteLayer->addChild(bubble);
    playSound("speechBeep");
  }
  if (cue(20.1)) {
    auto* glow = new EnergyPullEffect(w, 0, 0, 8.0f, 1, 0.125, 1.0);
    // Right after the back picture, so under the ship, which went in just before the front one.
    BasicLink::insertBefore(glow, cannonBack->next, pSpriteLayer);
    rumbleChannel->setVolume(0, 0);
    rumbleChannel->setVolume(1.0f, 5.0);
    rumbleChannel->setFrequency(2.0f, 5.0);
    rumbleChannel->play();
    showCaption(cutsceneText(tid::CUTSCENEINTRO5X4), 2.0);
  }
  if (t >= 20.1) {
    const Vector3 d = shakeOffset(t);
    for (Renderable* part : {cannonBack, cannonFront}) {
      // Computed from the fixed place each tick, not added to the last position, so the shake
      // cannot drift.
      part->setPosition(w - CANNON_INSET + d.x, d.y, 0);
      part->updateXform();
    }
  }
  if (cue(23.1)) showCaption(cutsceneText(tid::CUTSCENEINTRO5X5), 3.0);
  if (cue(26.1)) {
    if (pSpeaker) {
      // Size and heading are set outright, as the last tick of the spin need not land on u = 1.
      pSpeaker->thrust.setValue(1.0f);
      pSpeaker->heading = PI;
      pSpeaker->setScaleXY(1.0f);
    }
    playSound("whistle");
  }
  if (span(26.1, 27.1) && pSpeaker) {
    const Vector3 p = blendVectorByStyle(Vector3(w, 0, 0), Vector3(-100 - w, -50, 0), float(t) - 26.1f, 1);
    pSpeaker->setPosition(p.x, p.y, p.z);
  }
  if (cue(27.1)) {
    setCoverTarget(1.0f);
    rumbleChannel->setVolume(0, 0.5);
  }
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
