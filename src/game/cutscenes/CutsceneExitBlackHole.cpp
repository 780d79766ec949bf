/*
 * Runs the arrival as a script over scene time: the constructor lays out stars, hole, ship and
 * satellite in draw order, and tickContents moves them. Single events hang on cue(), motions on
 * span() with a progress fraction, so a position follows from the clock and not from the previous
 * frame. The looping rumble has its own channel, which both onExit and the destructor stop.
 */
#include "game/cutscenes/CutsceneExitBlackHole.h"

#include <iterator>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/effects/EnergyPullEffect.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENEEXITBLACKHOLE1 onwards, one row per text in the order of their ids; no bubble is
// flipped.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {9.1, S::SHIP, 2}, {15.1, S::SHIP, 2}, {18.1, S::SHIP, 2}, {21.1, S::SHIP, 3}, {26.1, S::SHIP, 2},
    {36.1, S::CAPTION, 2}, {39.1, S::CAPTION, 4},
};
// Rows find their text by position, so a row added or dropped stops the build here instead of
// shifting later lines onto the wrong texts.
static_assert(std::size(LINES) == 7);

}  // namespace

CutsceneExitBlackHole::CutsceneExitBlackHole()
    : rumbleChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("rumble"))) {
  const float W = float(screenW());
  if (cutsceneServices.makeStarfield) {
    Starfield* stars = cutsceneServices.makeStarfield(false);
    stars->setStyle(2);
    pSpriteLayer->addChild(stars);
  }
  // The hole's far end, on the left edge of the first view.
  pSpriteLayer->addChild(new EnergyPullEffect(0, 0, 0, 6.0f, 2, 1.0, 10.0));
  auto* hero = new Spaceship360();
  hero->thrust.rate = 0.5f;
  hero->thrust.setValue(1.0f);
  hero->setPosition(-2 * W, 0, 0);
  hero->updateXform();
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  sputnik = new Renderable();
  sputnik->setSkin(oxa->pResourceManager->get<Skin>("sputnik:0"));
  // Parked far to the left of the first view, which is centred on W / 2, until its drift starts at
  // 28.1 s.
  sputnik->setPosition(-2 * W, 0, 0);
  sputnik->updateXform();
  pSpriteLayer->addChild(sputnik);
  smoothCamera()->jumpTo(W / 2, 0.0f, camera->position.z);
}

CutsceneExitBlackHole::~CutsceneExitBlackHole() { stopLoop(rumbleChannel.get()); }

void CutsceneExitBlackHole::onExit(bool) { stopLoop(rumbleChannel.get()); }

void CutsceneExitBlackHole::tickContents(double t, double dt) {
  const float W = float(screenW()), H = float(screenH());
  CutsceneShip* hero = pSpeaker;
  if (cue(0.1)) {
    rumbleChannel->setVolume(1.0f, 1.0);
    rumbleChannel->play();
  }
  // Flung out: ten turns that slow down and end facing right, growing from nothing.
  if (span(3.1, 8.1)) {
    const float p = progress(t, 3.1, 8.1);
    // Fast at first, then slowing: at p = 0.5, q is 0.75, so the ship has three quarters of its
    // size and heading -5 PI, with two and a half turns to go. At q = 1 the heading is 0, facing
    // right.
    const float q = 1 - (1 - p) * (1 - p);
    const Vector3 at = blendVectorByStyle(Vector3(0, 0, 0), Vector3(1.5f * W, 0, 0), p, 3);
    hero->setPosition(at.x, at.y, at.z);
    hero->setScaleXY(q);
    hero->heading = -20 * PI + 20 * PI * q;
  }
  if (cue(4.1)) {
    hero->thrust.setTarget(0.25f, 0);
    panCamera(1.5f * W, 0, 0, 6, 3.0);
    rumbleChannel->setVolume(0, 3.0);
  }
  sayLinesDue(LINES, tid::CUTSCENEEXITBLACKHOLE1);
  // It looks back at the hole, and ahead again.
  if (cue(12.1)) playSound("whistle");
  // Half a turn in half a second: at 12.35 s the heading is PI / 2. The second turn takes the same
  // path back from PI.
  if (span(12.1, 12.6)) hero->heading = 2 * PI * float(t - 12.1);
  if (cue(13.1)) playSound("whistle");
  if (span(13.1, 13.6)) hero->heading = PI - 2 * PI * float(t - 13.1);
  if (cue(28.1)) panCamera(1.75f * W, 0, 0, 6, 3.0);
  if (span(28.1, 43.1)) {
    const float p = progress(t, 28.1, 43.1);
    const Vector3 at = blendVectorByStyle(Vector3(2.25f * W, -0.5f * H, 0), Vector3(1.5f * W, 0.6f * H, 0), p, 1);
    sputnik->setPosition(at.x, at.y, at.z);
    sputnik->setScaleXY(1 - 0.5f * p);
    sputnik->rotation.z = PI * p;
    sputnik->updateXform();
  }
  if (cue(COVER_TIME)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  // Comes last so that the base tick sees the positions set for this frame.
  OxaBase::tick(t, dt);
}
