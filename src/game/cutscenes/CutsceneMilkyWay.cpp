#include "game/cutscenes/CutsceneMilkyWay.h"

#include <iterator>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/PortalArrival.h"
#include "game/cutscenes/actors/CutsceneShip.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENEMILKYWAY1 onwards, one row per text in the order of their ids: the pilot's lines
// over the ship, none flipped, the narration's as captions.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {10.1, S::SHIP, 3},    {14.1, S::SHIP, 3}, {18.1, S::CAPTION, 3}, {22.1, S::CAPTION, 4},
    {27.1, S::CAPTION, 4}, {32.1, S::CAPTION, 3}, {36.1, S::SHIP, 2}, {39.1, S::SHIP, 2},
    {42.1, S::SHIP, 3},    {46.1, S::SHIP, 3}, {55.1, S::SHIP, 2},    {58.1, S::SHIP, 3},
};
static_assert(std::size(LINES) == 12);

// The ship's looks about: from `start` it turns half round, about to face left or back to face
// right; the later ones each to a whistle.
struct Turn {
  double start;
  bool bBack;
  bool bWhistle;
};
constexpr Turn TURNS[] = {
    {8.1, false, false}, {9.1, true, false}, {50.1, false, true}, {50.6, true, true}, {51.6, false, true}, {53.1, true, true},
};

}  // namespace

CutsceneMilkyWay::CutsceneMilkyWay()
    : humChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))) {
  const int w = halfW(), h = halfH();
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  pSpriteLayer->addChild(new Sun(float(-w), float(h), 0, 2.0f, 0xFFFFFFFFu,
                                 oxa->pResourceManager->get<Skin>("godcorona2:0"), 4.0f, 0xFFFFFF00u));
  smoothCamera()->jumpTo(float(-3 * w), 0.0f, camera->position.z);
}

CutsceneMilkyWay::~CutsceneMilkyWay() { stopLoop(humChannel.get()); }

void CutsceneMilkyWay::onExit(bool) { stopLoop(humChannel.get()); }

void CutsceneMilkyWay::tickContents(double t, double dt) {
  const float w = float(halfW());
  // Out of a violet portal, spinning, to the middle of the picture.
  runPortalArrival(*this, {Vector3(-3 * w, 0, 0), 0xFF8000FFu, Vector3(0, 0, 0), 0}, portal, *humChannel);
  // No tick both turns the ship and brings a line: the looks about lie between the lines.
  for (const Turn& turn : TURNS) {
    if (turn.bWhistle && cue(turn.start)) playSound("whistle");
    if (span(turn.start, turn.start + TURN_SECONDS) && pSpeaker) {
      const float u = progress(t, turn.start, turn.start + TURN_SECONDS);
      pSpeaker->heading = PI * (turn.bBack ? 1 - u : u);
    }
  }
  sayLinesDue(LINES, tid::CUTSCENEMILKYWAY1);
  if (cue(COVER_TIME)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
