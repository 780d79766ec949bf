/*
 * Plays the arrival as three cues and one moving window on the calling scene's clock. It keeps no
 * state of its own: the portal pointer and the hum belong to the caller and must last from the
 * first cue to the last.
 */
#include "game/cutscenes/PortalArrival.h"

#include <numbers>

#include "engine/core/Easing.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/scenery/Portal.h"

void runPortalArrival(Cutscene& scene, const PortalArrival& a, Portal*& portal, SoundChannel& hum) {
  constexpr float PI = std::numbers::pi_v<float>;
  const float w = float(Cutscene::halfW());
  if (scene.cue(PORTAL_ARRIVAL_OPEN_TIME)) {
    portal = new Portal(a.at.x, a.at.y, a.at.z, 2.0f, a.portalColour, true);
    scene.pSpriteLayer->addChild(portal);
    Cutscene::playSoundAt("portalAppear", 0.5f * w, 0, 0, 1.0f);
    hum.setFrequency(0.5f, 0);
    // The volume is set to 0 first and then sent up to 1 over a second; with play coming last, the
    // loop starts silent.
    hum.setVolume(0, 0);
    hum.setVolume(1.0f, 1.0);
    hum.play();
  }
  if (scene.cue(PORTAL_ARRIVAL_SHIP_TIME)) {
    auto* ship = new Spaceship360();
    ship->thrust.setValue(0.25f);
    scene.pSpriteLayer->addChild(ship);
    scene.pSpeaker = ship;
    hum.setPan(-1.0f, 2.0);
    Cutscene::playSound("skid");
    scene.panCamera(a.cameraX, 0, 0, 6, 3.0);
  }
  // Six turns that slow down to a stop, growing from nothing.
  if (scene.span(PORTAL_ARRIVAL_SHIP_TIME, PORTAL_ARRIVAL_CLOSE_TIME) && scene.pSpeaker) {
    const float u = Cutscene::progress(scene.time, PORTAL_ARRIVAL_SHIP_TIME, PORTAL_ARRIVAL_CLOSE_TIME);
    Cutscene::place(scene.pSpeaker, a.at, a.shipTo, u, 3);
    scene.pSpeaker->setScaleXY(easeOut(0, 1, u));
    // Counting up from a negative angle to 0 leaves the ship with a plain heading of 0 when the
    // window ends.
    scene.pSpeaker->heading = easeOut(-12 * PI, 0, u);
  }
  if (scene.cue(PORTAL_ARRIVAL_CLOSE_TIME) && portal) {
    portal->setState(Portal::CLOSING, 0);
    Cutscene::playSoundAt("portalDisappear", -w, 0, 0, 1.0f);
    hum.setVolume(0, 1.0);
  }
}
