/*
 * Plays one fixed flight whose colours and texts come from the Look that a subclass passes in. The
 * constructor sets up portal, ship and music and starts the camera pan; after that tickContents
 * leaves the ship's dive to runShipDive and adds the lines, the closing portal and the cover by
 * cue.
 */
#include "game/cutscenes/CutscenePortalFlight.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/ShipDive.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/scenery/Portal.h"
#include "text/TextIdsInGame.h"

// The Look is copied into the member, so a subclass can pass a temporary.
CutscenePortalFlight::CutscenePortalFlight(const Look& aLook)
    : look(aLook), plasmaChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))) {
  const float W = float(screenW());
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  if (cutsceneServices.makeStarfield) {
    Starfield* stars = cutsceneServices.makeStarfield(false);
    // Style 0 leaves the starfield as it was made.
    if (look.starStyle != 0) stars->setStyle(look.starStyle);
    pSpriteLayer->addChild(stars);
  }
  // Open from the first frame, waiting.
  portal = new Portal(4 * W, 0, 0, 2.0f, look.portalColour, false);
  portal->openAtOnce();
  pSpriteLayer->addChild(portal);
  auto* ship = new Spaceship360();
  ship->thrust.rate = 0.5f;
  ship->thrust.setValue(1.0f);
  ship->setPosition(-2 * W, 0, 0);
  ship->updateXform();
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  // From the camera's first place, so the glide runs from the first tick.
  panCamera(4 * W, 0, 0, 6, 8.0);
}

CutscenePortalFlight::~CutscenePortalFlight() { stopLoop(plasmaChannel.get()); }

void CutscenePortalFlight::onExit(bool) { stopLoop(plasmaChannel.get()); }

void CutscenePortalFlight::tickContents(double t, double dt) {
  runShipDive(*this, *plasmaChannel);
  // speech0 lasts until 4.1 s while speech1 starts at 2.1 s, so a Look that sets both has them
  // overlap; so do caption1, until 5.1 s, and caption2, from 4.1 s.
  if (cue(1.1) && look.speech0 != tid::NULL_) say(cutsceneText(look.speech0), false, 3.0);
  if (cue(2.1)) {
    if (look.caption1 != tid::NULL_) showCaption(cutsceneText(look.caption1), 3.0);
    if (look.speech1 != tid::NULL_) say(cutsceneText(look.speech1), false, 2.0);
  }
  if (cue(4.1) && look.caption2 != tid::NULL_) showCaption(cutsceneText(look.caption2), 2.0);
  if (cue(7.1) && look.speech2 != tid::NULL_) say(cutsceneText(look.speech2), false, 2.0);
  if (cue(GONE_TIME)) {
    portal->setState(Portal::CLOSING, 0);
    playSoundAt("portalDisappear", 0, 0, 0, 1.0f);
    // Only fades the whoosh out over a second; the channel itself is stopped by onExit or the
    // destructor.
    plasmaChannel->setVolume(0, 1.0);
  }
  // The cover alone, without a music fade, so the theme plays on into what follows.
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
