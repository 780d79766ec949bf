/*
 * Plays the scene from its clock: the constructor lines up sun, cannon, planet and ship from left
 * to right along a strip several screens wide, and tickContents pans the camera along it while the
 * ship follows in two flights. The cannon moves on every tick, the rest on cues and spans. The
 * music passes from the map's theme to the cannon's in two cues two seconds apart, and the close
 * fades out what is then playing.
 */
#include "game/cutscenes/CutsceneSolarSystem.h"

#include <iterator>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

// CUTSCENESOLARSYSTEM1 onwards, one row per text in the order of their ids: the pilot's lines
// over the ship, none flipped, the narration's as captions.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {7.1, S::SHIP, 3},     {11.1, S::SHIP, 3},    {18.1, S::CAPTION, 3}, {23.1, S::SHIP, 2}, {27.1, S::SHIP, 9},
    {37.1, S::CAPTION, 2}, {40.1, S::CAPTION, 3}, {45.1, S::SHIP, 2},    {48.1, S::CAPTION, 5},
};
static_assert(std::size(LINES) == 9);

}  // namespace

CutsceneSolarSystem::CutsceneSolarSystem() {
  const int w = halfW(), h = halfH();
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  pSpriteLayer->addChild(new Sun(0, float(h / 2), 0, 1.5f, 0xFFFFFFFFu,
                                 oxa->pResourceManager->get<Skin>("godcorona2:0"), 2.0f, 0x80FF8000u));
  // The back half goes into the layer before the front half and the ship after both, which sets
  // the drawing order. The height 0 given here is replaced by 0.5h on the first tick.
  cannonBack = picture("eggCannonCutscene:0", 4.5f * float(w), 0, 0);
  cannonBack->setScaleXY(0.5f);
  pSpriteLayer->addChild(cannonBack);
  cannonFront = picture("eggCannonCutscene:1", 4.5f * float(w), 0, 0);
  cannonFront->setScaleXY(0.5f);
  pSpriteLayer->addChild(cannonFront);
  pSpriteLayer->addChild(picture("planets:3", 2.0f * float(w), 0.5f * float(h), 0));
  auto* ship = new Spaceship360();
  ship->thrust.rate = 0.5f;
  ship->thrust.setValue(1.0f);
  // A waiting place out of view: the camera at -2w sees from -3w on, and the first flight starts
  // at -3.1w, so the step between the two doesn't show.
  ship->setPosition(-4.0f * float(w), 0, 0);
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  smoothCamera()->jumpTo(float(-2 * w), 0.0f, camera->position.z);
}

void CutsceneSolarSystem::tickContents(double t, double dt) {
  const float w = float(halfW()), h = float(halfH());
  // The cannon drifts in from the right on the scene's clock alone, its two halves together.
  place(cannonBack, Vector3(4.5f * w, 0.5f * h, 0), Vector3(2.75f * w, 0.5f * h, 0), progress(t, 0, CANNON_DRIFT), 1);
  // Copied after the back half has been placed; done before, the front would trail by one tick.
  cannonFront->setPosition(cannonBack->position.x, cannonBack->position.y, cannonBack->position.z);
  if (span(1.1, 6.1)) place(pSpeaker, Vector3(-3.1f * w, 0, 0), Vector3(0.5f * w, -0.5f * h, 0), progress(t, 1.1, 6.1), 3);
  if (cue(1.1)) panCamera(1.25f * w, 0, 0, 6, 5.0);
  if (cue(4.1)) pSpeaker->thrust.setTarget(0.25f, 0);
  sayLinesDue(LINES, tid::CUTSCENESOLARSYSTEM1);
  if (cue(THEME_FADE_TIME)) {
    // The pan is over at 18.1 s, when the ship sets off from 0.5w, left of the new view (1.75w to
    // 3.75w), and flies into the picture.
    panCamera(2.75f * w, 0, 0, 6, 3.0);
    fadeMusic();
  }
  if (cue(CANNON_MUSIC_TIME)) {
    // Looked up with or without an audio system: the stream is the program's own data.
    SoundStream* music = oxa->pResourceManager->get<SoundStream>("musicEggCannon");
    if (OxaAudio* audio = oxa->pOxaAudio) audio->switchMusic(music);
    // Outside the audio check, so the engine also flares up without sound, one second before the
    // ship moves.
    pSpeaker->thrust.setTarget(1.0f, 0);
  }
  if (span(18.1, 23.1))
    place(pSpeaker, Vector3(0.5f * w, -0.5f * h, 0), Vector3(2.25f * w, -0.5f * h, 0), progress(t, 18.1, 23.1), 6);
  if (cue(21.1)) pSpeaker->thrust.setTarget(0.25f, 0);
  // The last line ends at 53.1 s, one second earlier. Unlike a plain cover this also fades the
  // music, so the cannon's theme ends with the scene.
  if (cue(COVER_TIME)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
