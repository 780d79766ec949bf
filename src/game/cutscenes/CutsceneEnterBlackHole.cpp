#include "game/cutscenes/CutsceneEnterBlackHole.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/EggCityFragments.h"
#include "game/effects/EnergyPullEffect.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENEENTERBLACKHOLE1 onwards, one row per text in the order of their ids; no bubble is
// flipped.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {3.1, S::SHIP, 3}, {7.1, S::SHIP, 3}, {11.1, S::CAPTION, 2}, {14.1, S::CAPTION, 3}, {18.1, S::SHIP, 2},
    {25.1, S::WINGMAN, 2}, {28.1, S::WINGMAN, 3}, {31.1, S::SHIP, 5}, {37.1, S::SHIP, 2}, {39.1, S::WINGMAN, 2},
    {41.1, S::SHIP, 2}, {43.1, S::WINGMAN, 3}, {47.1, S::SHIP, 3}, {51.1, S::WINGMAN, 3}, {55.1, S::WINGMAN, 2},
    {58.1, S::SHIP, 3}, {66.1, S::SHIP, 2}, {69.1, S::SHIP, 2}, {72.1, S::SHIP, 5}, {78.1, S::WINGMAN, 2},
    {81.1, S::WINGMAN, 2}, {84.1, S::WINGMAN, 3}, {88.1, S::WINGMAN, 2}, {91.1, S::WINGMAN, 9}, {101.1, S::SHIP, 3},
    {104.1, S::WINGMAN, 2}, {107.1, S::SHIP, 2}, {111.1, S::WINGMAN, 2},
};
static_assert(std::size(LINES) == 28);

}  // namespace

CutsceneEnterBlackHole::CutsceneEnterBlackHole()
    : rumbleChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("rumble"))) {
  const float W = float(screenW());
  const int h = halfH();
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  pSpriteLayer->addChild(new EnergyPullEffect(0, float(h), 0, 6.0f, 2, 1.0, 10.0));
  // The city's remains drift leftwards, spread over a quarter turn, the larger pieces faster.
  // Each direction is drawn before the piece, whose own draws follow.
  for (int i = 0; i < FRAGMENTS; ++i) {
    const float s = float(i) / float(FRAGMENTS - 1);
    const float a = 3 * PI / 4 + PI / 2 * gameRandomFraction();
    const float speed = 20 + 30 * s;
    auto* piece = new EggCityFragments();
    piece->setPosition(1.75f * W, 0, 0);
    piece->updateXform();
    piece->setScaleXY(0.5f + 0.5f * s);
    piece->velocity = Vector3(speed * std::cos(a), speed * std::sin(a), 0);
    pSpriteLayer->addChild(piece);
  }
  auto* hero = new Spaceship360();
  hero->thrust.rate = 0.5f;
  hero->thrust.setValue(0.25f);
  hero->setPosition(W, 0, 0);
  hero->updateXform();
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  auto* wingman = new SpaceshipHensolo360();
  wingman->thrust.setValue(0.5f);
  wingman->thrust.rate = 0.5f;
  wingman->setPosition(4 * W, 0, 0);
  wingman->updateXform();
  wingman->heading = PI;
  pSpriteLayer->addChild(wingman);
  pSpeakerAlt = wingman;
  smoothCamera()->jumpTo(W, 0.0f, camera->position.z);
}

CutsceneEnterBlackHole::~CutsceneEnterBlackHole() { stopLoop(rumbleChannel.get()); }

void CutsceneEnterBlackHole::onExit(bool) { stopLoop(rumbleChannel.get()); }

void CutsceneEnterBlackHole::tickContents(double t, double dt) {
  const float W = float(screenW()), H = float(screenH());
  CutsceneShip* hero = pSpeaker;
  CutsceneShip* wingman = pSpeakerAlt;
  sayLinesDue(LINES, tid::CUTSCENEENTERBLACKHOLE1);
  // The wingman comes back from the right.
  if (span(20.1, 25.1)) place(wingman, Vector3(2 * W, 0, 0), Vector3(1.25f * W, 0, 0), progress(t, 20.1, 25.1), 3);
  if (cue(23.1)) {
    wingman->thrust.setTarget(0.25f, 0);
    panCamera(1.125f * W, 0, 0, 6, 2.0);
  }
  // A look at the hole under a swelling rumble, and back to the talk as it sinks to a whisper.
  if (cue(RUMBLE_TIME)) {
    panCamera(0, 0, 0, 6, 3.0);
    rumbleChannel->setVolume(0, 0);
    rumbleChannel->setVolume(1.0f, 3.0);
    rumbleChannel->play();
  }
  if (cue(64.1)) {
    panCamera(1.125f * W, 0, 0, 6, 3.0);
    rumbleChannel->setVolume(0.01f, 3.0);
  }
  // The ship turns to face the hole, and dives.
  if (span(103.1, 104.1)) hero->heading = PI * progress(t, 103.1, 104.1);
  if (cue(109.1)) hero->thrust.setTarget(1.0f, 0);
  if (span(111.1, COVER_TIME)) place(hero, Vector3(W, 0, 0), Vector3(0, 0.375f * H, 0), progress(t, 111.1, COVER_TIME), 6);
  if (cue(112.1)) {
    panCamera(0, 0, 0, 6, 5.0);
    rumbleChannel->setVolume(1.0f, 5.0);
  }
  // Six and a half turns clockwise, ever faster, while it shrinks to nothing.
  if (span(113.1, COVER_TIME)) {
    const float p = progress(t, 113.1, COVER_TIME);
    hero->setScaleXY(1 - p * p);
    hero->heading = PI - 13 * PI * p * p;
  }
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
