/*
 * Runs on one clock: tickContents spins the ship in, speaks the rows of LINES when they fall due
 * and, from STREAM_START on, calls pourOut each tick. pourOut decides when and where a pair of
 * chickens appears and how loud it is, while puppetLayer releases and steers them towards the
 * ship's current position.
 */
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/actors/PuppetSwarm.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENERETURNTOVIRUVORGALAXY1 onwards, one row per text in the order of their ids: the
// pilot's lines over the ship, none flipped, the narration's as captions.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {5.1, S::SHIP, 2},     {8.1, S::SHIP, 3},     {11.1, S::SHIP, 3},    {15.1, S::SHIP, 3}, {19.1, S::CAPTION, 2},
    {22.1, S::CAPTION, 3}, {26.1, S::CAPTION, 3}, {30.1, S::CAPTION, 4}, {43.1, S::SHIP, 3},
};
// Guards the number of rows only. Texts are matched by row order, counting up from the first id,
// so a swapped row would pass and speak the wrong line.
static_assert(std::size(LINES) == 9);

}  // namespace

CutsceneReturnToViruvorGalaxy::CutsceneReturnToViruvorGalaxy() {
  const float W = float(screenW());
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  auto* planet = new Renderable();
  planet->setSkin(oxa->pResourceManager->get<Skin>("planets:2"));
  planet->setPosition(W, 0, 0);
  planet->updateXform();
  pSpriteLayer->addChild(planet);
  puppetLayer = new PuppetSwarm();
  pSpriteLayer->addChild(puppetLayer);
  auto* ship = new Spaceship360();
  ship->thrust.setValue(0.25f);
  ship->setPosition(-2 * W, 0, 0);
  ship->updateXform();
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
}

void CutsceneReturnToViruvorGalaxy::tickContents(double t, double dt) {
  const float W = float(screenW());
  if (cue(2.1)) panCamera(0.25f * W, 0, 0, 6, 3.0);
  // Six turns that slow down and end facing right, growing from nothing.
  if (span(2.1, 5.1) && pSpeaker) {
    const float p = progress(t, 2.1, 5.1);
    // W is the full screen width, so the ship starts just outside the left edge at -0.5 W.
    const Vector3 at = blendVectorByStyle(Vector3(-0.55f * W, 0, 0), Vector3(0.5f * W, 0, 0), p, 3);
    pSpeaker->setPosition(at.x, at.y, at.z);
    pSpeaker->setScaleXY(easeOut(0, 1, p));
    pSpeaker->heading = easeOut(-12 * PI, 0, p);
  }
  sayLinesDue(LINES, tid::CUTSCENERETURNTOVIRUVORGALAXY1);
  // Starts as the first pan ends. At 0.75 W the ship at 0.5 W and the planet at W stand a quarter
  // of a screen to either side of the centre.
  if (cue(5.1)) panCamera(0.75f * W, 0, 0, 6, 3.0);
  if (span(STREAM_START, STREAM_END)) pourOut(t, dt);
  if (cue(COVER_TIME)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}

void CutsceneReturnToViruvorGalaxy::pourOut(double t, double dt) {
  const float W = float(screenW());
  spawnTimer += dt;
  // At most one pair a tick; what is left over the interval is dropped.
  if (spawnTimer >= spawnInterval) {
    // With ticks of 0.03 s the timer passes 0.1 on the fourth, at 0.12, so pairs then come every
    // 0.12 s.
    spawnTimer = 0;
    const float a = 2 * PI * gameRandomFraction();
    // An even draw of the distance, not of the area, so the points crowd towards the planet's
    // centre.
    const float d = SPREAD * gameRandomFraction();
    const Vector3 from(W + d * std::cos(a), d * std::sin(a), 0);
    // Reaches 0.8 when the cover starts at 47.1 s.
    const float loudness = progress(t, STREAM_START, STREAM_END);
    for (int k = 0; k < 2; ++k) puppetLayer->release(from, loudness);
  }
  // Outside the spawn test, so the chickens are steered on ticks without a new pair too.
  if (pSpeaker) puppetLayer->steer(pSpeaker->position, dt);
}
