/*
 * Sets the black hole, the ship and the camera's glide going in the constructor, then leaves the
 * ship's plunge to runShipDive, called on each tick with the rumble's channel. tickContents itself
 * adds the engine sound, the scream, the drop in thrust and the close. The channel belongs to the
 * scene, which silences it both on exit and on destruction.
 */
#include "game/cutscenes/CutsceneSupernovaEnd.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/effects/EnergyPullEffect.h"
#include "text/TextIdsInGame.h"

CutsceneSupernovaEnd::CutsceneSupernovaEnd()
    : rumbleChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("rumble"))) {
  const float W = float(screenW());
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  if (cutsceneServices.makeStarfield) {
    Starfield* stars = cutsceneServices.makeStarfield(false);
    stars->setStyle(1);
    pSpriteLayer->addChild(stars);
  }
  // The black hole, waiting from the first frame.
  pSpriteLayer->addChild(new EnergyPullEffect(4 * W, 0, 0, 6.0f, 2, 1.0, 10.0));
  auto* ship = new Spaceship360();
  ship->thrust.rate = 0.5f;
  // Set at once, so the long flame is there from the first frame; the cue at CALM_TIME then gives
  // it a new target to move to.
  ship->thrust.setValue(ROARING_THRUST);
  ship->setPosition(-2 * W, 0, 0);
  ship->updateXform();
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  // From the camera's first place, so the glide runs from the first tick.
  panCamera(4 * W, 0, 0, 6, 8.0);
}

// Repeats what onExit does, for a scene destroyed without having been exited.
CutsceneSupernovaEnd::~CutsceneSupernovaEnd() { stopLoop(rumbleChannel.get()); }

void CutsceneSupernovaEnd::onExit(bool) { stopLoop(rumbleChannel.get()); }

void CutsceneSupernovaEnd::tickContents(double t, double dt) {
  if (cue(0.1)) playSound("hyperspaceEngine");
  runShipDive(*this, *rumbleChannel);
  if (cue(2.1)) say(cutsceneText(tid::CUTSCENESUPERNOVAEND1), false, 2.0);
  if (cue(CALM_TIME) && pSpeaker) pSpeaker->thrust.setTarget(1.0f, 0);
  if (cue(COVER_TIME)) {
    setCoverTarget(1.0f);
    // Fades over one second, as long as the cover takes to turn black, so both are finished a
    // second before the scene is done. The theme is not touched.
    rumbleChannel->setVolume(0, 1.0);
  }
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
