/*
 * Plays a timed scene in which the ship crosses to the right, looks back and meets the city and
 * its swarm. The constructor sets the actors out of view, and tickContents moves them by cue and
 * span; from SWARM_START it also calls swarm, which releases batches through spawnBatch and steers
 * the chickens at the ship. cityPosition links these parts: the slide writes it, drawing adds the
 * bob to it and spawnBatch takes its starting points from it.
 */
#include "game/cutscenes/CutsceneEggCity.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/PuppetSwarm.h"
#include "game/effects/EnergyPullEffect.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENEEGGCITY1 onwards, one row per text in the order of their ids.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {13.1, S::SHIP_FLIPPED, 2}, {16.1, S::SHIP_FLIPPED, 2}, {20.1, S::SHIP, 2}, {23.1, S::CAPTION, 2},
    {29.1, S::SHIP, 3}, {33.1, S::SHIP, 2}, {38.1, S::CAPTION, 3}, {42.1, S::CAPTION, 3}, {55.1, S::CAPTION, 3},
};
static_assert(std::size(LINES) == 9);

}  // namespace

CutsceneEggCity::CutsceneEggCity()
    : rumbleChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("rumble"))) {
  const int w = halfW(), h = halfH();
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  // The black hole at the top edge, passed during the first pan.
  pSpriteLayer->addChild(new EnergyPullEffect(0, float(h), 0, 6.0f, 2, 1.0, 10.0));
  auto* hero = new Spaceship360();
  hero->thrust.rate = 0.5f;
  hero->thrust.setValue(1.0f);
  hero->setPosition(float(-5 * w), 0, 0);
  hero->updateXform();
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  eggCity = new Renderable();
  eggCity->setSkin(oxa->pResourceManager->get<Skin>("bossEggCity:0"));
  eggCity->rotation.z = PI / 8;
  eggCity->setScaleXY(0.5f);
  addChild(eggCity);
  // Off screen to the right until it slides in.
  cityPosition = Vector3(float(8 * w), float(h / 2), 0);
  puppetLayer = new PuppetSwarm();
  addChild(puppetLayer);
  // The camera starts at 4 w and ends the pan at -3 w, where the left edge of the view is -4 w.
  // The ship then enters from -4.1 w, just outside.
  smoothCamera()->jumpTo(float(4 * w), 0.0f, camera->position.z);
  panCamera(float(-3 * w), 0, 0, 3, 10.0);
}

// Repeats the stop in onExit for a scene that is destroyed without being left first.
CutsceneEggCity::~CutsceneEggCity() { stopLoop(rumbleChannel.get()); }

void CutsceneEggCity::onExit(bool) { stopLoop(rumbleChannel.get()); }

void CutsceneEggCity::tickContents(double t, double dt) {
  const float w = float(halfW());
  CutsceneShip* hero = pSpeaker;
  // Worked out afresh from the resting place each tick, so the bob of up to 4 units never adds up.
  // The slide below changes cityPosition after this, so its step shows one tick later.
  eggCity->setPosition(cityPosition.x, cityPosition.y + 4 * float(std::cos(t)), cityPosition.z);
  eggCity->updateXform();
  if (cue(0.1)) {
    // Silence is set at once and the 5 s rise begins before play, so the rumble does not start at
    // full volume.
    rumbleChannel->setVolume(0, 0);
    rumbleChannel->setVolume(1.0f, 5.0);
    rumbleChannel->play();
  }
  if (span(10.1, 25.1)) {
    const Vector3 p = blendVectorByStyle(Vector3(-4.1f * w, 0, 0), Vector3(4 * w, 0, 0), progress(t, 10.1, 25.1), 3);
    hero->setPosition(p.x, p.y, p.z);
    hero->updateXform();
  }
  // The camera takes 12 s over a stretch that the ship takes 15 s to cross, so it comes to rest
  // first.
  if (cue(10.1)) panCamera(4 * w, 0, 0, 6, 12.0);
  sayLinesDue(LINES, tid::CUTSCENEEGGCITY1);
  if (cue(13.1)) rumbleChannel->setVolume(0, 5.0);
  if (cue(23.1)) hero->thrust.setTarget(0.25f, 0);
  // It looks back to the left, and ahead again.
  if (cue(26.1)) playSound("whistle");
  // Half a turn in half a second: PI / 2 at 26.35, close to PI at the end. The heading then holds
  // until the second span turns it back to 0.
  if (span(26.1, 26.6)) hero->heading = PI * 2 * float(t - 26.1);
  if (cue(27.1)) playSound("whistle");
  if (span(27.1, 27.6)) hero->heading = PI * (1 - 2 * float(t - 27.1));
  if (cue(34.1)) panCamera(4.5f * w, 0, 0, 6, 3.0);
  if (span(34.1, 37.1)) {
    const float p = progress(t, 34.1, 37.1);
    // Slows towards the end: at p = 0.5 three quarters of the way is done and the city is at 5.125
    // w. It stops at 5 w, between the camera's final 4.5 w and the right edge at 5.5 w.
    cityPosition.x = 5.5f * w + (5.0f * w - 5.5f * w) * (1 - (1 - p) * (1 - p));
  }
  if (span(SWARM_START, DONE_TIME)) swarm(t, dt);
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}

// With ticks of 0.03 s the timer passes 0.1 on the fourth, at 0.12, so batches come every 0.12 s
// and a slow frame never brings a burst.
void CutsceneEggCity::swarm(double t, double dt) {
  spawnTimer += dt;
  // At most one batch a tick; what is left over the interval is dropped.
  if (spawnTimer >= spawnInterval) {
    spawnTimer = 0;
    // The progress serves as loudness: 0 at 46.1, 0.5 at 53.6 and near 1 at the end.
    spawnBatch(progress(t, SWARM_START, DONE_TIME));
  }
  // Runs every tick, with or without a new batch, so chickens already released keep following the
  // ship.
  puppetLayer->steer(pSpeaker->position, dt);
}

void CutsceneEggCity::spawnBatch(float loudness) {
  const float angle = 2 * PI * gameRandomFraction();
  const float u2 = gameRandomFraction(), u3 = gameRandomFraction();
  // Taken from the picture at its current scale: a skin 400 wide at scale 0.5 gives 100.
  const float halfWidth = 0.5f * eggCity->pSkin->width * eggCity->scale.x;
  const float halfHeight = 0.5f * eggCity->pSkin->height * eggCity->scale.y;
  // A point inside the city's outline, without its bob.
  const Vector3 from(cityPosition.x + (1.5f * u3 - 0.75f) * halfWidth * std::cos(angle),
                     cityPosition.y + (1.5f * u2 - 0.75f) * halfHeight * std::sin(angle), cityPosition.z);
  // The whole batch shares one starting point and one loudness.
  for (int k = 0; k < BATCH; ++k) puppetLayer->release(from, loudness);
}
