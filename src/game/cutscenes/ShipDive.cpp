/*
 * Carries out the dive on the scene's clock and ends by destroying the ship, so the caller must
 * not use a pointer of its own past that.
 */
#include "game/cutscenes/ShipDive.h"

#include <numbers>

#include "engine/media/SoundChannel.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/actors/CutsceneShip.h"

void runShipDive(Cutscene& scene, SoundChannel& noise) {
  constexpr float PI = std::numbers::pi_v<float>;
  const float W = float(Cutscene::screenW());
  CutsceneShip* ship = scene.pSpeaker;
  if (scene.span(0.1, 8.1) && ship)
    Cutscene::place(ship, Vector3(-0.5f * W, 0, 0), Vector3(4 * W, 0, 0), Cutscene::progress(scene.time, 0.1, 8.1), 1);
  if (scene.cue(6.1)) {
    noise.setFrequency(0.5f, 0);
    noise.setPan(1.0f, 0);
    noise.setPan(0, 2.0);
    noise.setVolume(0, 0);
    noise.setVolume(1.0f, 2.0);
    noise.play();
  }
  if (scene.span(6.1, SHIP_DIVE_GONE_TIME) && ship) {
    const float p = Cutscene::progress(scene.time, 6.1, SHIP_DIVE_GONE_TIME);
    ship->setScaleXY(1 - p * p);
    // Halfway, p * p is 0.25: the ship has three quarters of its size and has made one and a half
    // turns.
    ship->heading = -12 * PI * p * p;
  }
  if (!scene.cue(SHIP_DIVE_GONE_TIME) || !ship) return;
  // Unlinked before it is deleted, so the layer keeps no dangling link.
  BasicLink::remove(ship, scene.pSpriteLayer);
  delete ship;
  scene.pSpeaker = nullptr;
}
