/*
 * Runs the burger stop from the scene's clock, with the burger fixed at the origin and the camera
 * and ship coming in from the left. The ship's parking place is shared by its arrival and its
 * departure. The choir, the glows and the dip in the music are timed against one another: the
 * music sinks first, the choir and the glows start together, and the music returns after the glows
 * have gone.
 */
#include "game/cutscenes/CutsceneSpaceBurger.h"

#include <iterator>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {


// CUTSCENESPACEBURGER1 onwards, one row per text in the order of their ids.
using S = Cutscene::Speaker;
// Times may overlap: the caption at 48.1 lasts to 51.1 while the ship's next line already starts
// at 49.1, as it flies off.
constexpr Cutscene::SpokenLine LINES[] = {
    {10.1, S::SHIP_FLIPPED, 2}, {13.1, S::SHIP_FLIPPED, 4}, {18.1, S::SHIP_FLIPPED, 2}, {21.1, S::CAPTION, 2},
    {24.1, S::SHIP_FLIPPED, 2}, {26.1, S::CAPTION, 3}, {30.1, S::CAPTION, 3}, {34.1, S::SHIP_FLIPPED, 3},
    {38.1, S::CAPTION, 5}, {44.1, S::SHIP_FLIPPED, 3}, {48.1, S::CAPTION, 3}, {49.1, S::SHIP_FLIPPED, 3},
};
static_assert(std::size(LINES) == 12);

// A glow behind the burger at the origin, hidden at scale 0.
Renderable* corona(uint32_t colour) {
  Renderable* glow = Sun::makeCorona(oxa->pResourceManager->get<Skin>("godcorona2:0"), 0.0f, 1.0);
  glow->color = colour;
  glow->setScaleXY(0);
  return glow;
}

// The music playing, if any, slides to the level; nothing without music.
void slideMusic(float volume, double seconds) {
  OxaAudio* audio = oxa->pOxaAudio;
  if (audio && audio->pMusic) audio->pMusic->setVolume(volume, seconds);
}

}  // namespace

CutsceneSpaceBurger::CutsceneSpaceBurger() {
  const int w = halfW(), h = halfH();
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  Skin* glow = oxa->pResourceManager->get<Skin>("godcorona2:0");
  // A red sun at the top edge, passed during the first pan.
  pSpriteLayer->addChild(new Sun(float(-3 * w), float(h), 0, 1.0f, 0xFFFF0000, glow, 2.0f, 0xFF800000));
  // Orange before yellow, and both before the burger: the smaller yellow glow lies over the larger
  // orange one, and the burger over both.
  coronaOrange = corona(0xFFFF8000);
  pSpriteLayer->addChild(coronaOrange);
  coronaYellow = corona(0xFFFFFF00);
  pSpriteLayer->addChild(coronaYellow);
  auto* burger = new SpaceBurger();
  burger->setPosition(0, 0, 0);
  burger->updateXform();
  pSpriteLayer->addChild(burger);
  auto* hero = new Spaceship360();
  hero->thrust.rate = 0.5f;
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  smoothCamera()->jumpTo(float(-4 * w), 0.0f, camera->position.z);
}

void CutsceneSpaceBurger::tickContents(double t, double dt) {
  const float w = float(halfW()), h = float(halfH());
  CutsceneShip* hero = pSpeaker;
  // End of the arrival and start of the departure, so the ship doesn't jump at 49.1 s. The camera
  // comes to rest at -0.25w, midway between this x and the burger.
  const Vector3 parked(-0.5f * w, -50, 0);
  if (cue(0.1)) panCamera(-0.25f * w, 0, 0, 3, 10.0);
  if (span(0.1, 10.1)) place(hero, Vector3(-5 * w, 0, 0), parked, progress(t, 0.1, 10.1), 3);
  if (cue(8.1)) hero->thrust.setTarget(0.25f, 0);
  sayLinesDue(LINES, tid::CUTSCENESPACEBURGER1);
  // Quiet for the choir, and back up once the partner has had a word.
  if (cue(10.1)) slideMusic(0.01f, 2.0);
  if (cue(18.1)) oxa->pResourceManager->get<SoundStream>("soundHallelujah")->play();
  const bool bGrow = span(18.1, 18.6), bShrink = span(22.1, 22.6);
  if (bGrow || bShrink) {
    // Half a second each way, hence the factor 2: at 18.35 s p is 0.5 and the orange scale 1.25,
    // and at 22.35 s it is 0.5 again on the way down. Between the spans nothing writes the scale,
    // so the glows keep their size for 3.5 s.
    const float p = bGrow ? 2 * float(t - 18.1) : 1 - 2 * float(t - 22.1);
    coronaOrange->setScaleXY(2.5f * p);
    coronaYellow->setScaleXY(1.5f * p);
  }
  if (cue(26.1)) slideMusic(1.0f, 5.0);
  if (cue(49.1)) hero->thrust.setTarget(1.0f, 0);
  // The view ends at 0.75w on the right, so the ship is out of the picture when the cover starts
  // at 55.1 s.
  if (span(49.1, 55.1)) place(hero, parked, Vector3(1.5f * w, -h, 0), progress(t, 49.1, 55.1), 2);
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
