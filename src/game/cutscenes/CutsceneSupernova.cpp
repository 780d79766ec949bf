#include "game/cutscenes/CutsceneSupernova.h"

#include <cstdint>
#include <iterator>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/core/GameRules.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/PortalArrival.h"
#include "game/cutscenes/scenery/SupernovaPlanet.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "text/TextIdsInGame.h"

namespace {

// CUTSCENESUPERNOVA1 onwards, one row per text in the order of their ids; no bubble is flipped.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {8.1, S::SHIP, 2}, {13.1, S::SHIP, 2}, {19.1, S::CAPTION, 3}, {27.1, S::CAPTION, 3}, {35.1, S::SHIP, 2},
    {39.1, S::SHIP, 3}, {43.1, S::CAPTION, 3}, {47.1, S::CAPTION, 3}, {51.1, S::CAPTION, 3}, {55.1, S::SHIP, 3},
    {59.1, S::SHIP, 4}, {64.1, S::SHIP, 3}, {68.1, S::CAPTION, 3}, {72.1, S::CAPTION, 4}, {77.1, S::CAPTION, 3},
    {81.1, S::CAPTION, 3}, {85.1, S::CAPTION, 3}, {89.1, S::SHIP, 3}, {93.1, S::CAPTION, 3}, {97.1, S::CAPTION, 3},
    {101.1, S::CAPTION, 3}, {105.1, S::CAPTION, 2}, {108.1, S::CAPTION, 2}, {112.1, S::CAPTION, 3},
};
static_assert(std::size(LINES) == 24);

struct Ring {
  uint32_t colour;
  double rate;
};
// The explosion's rings, the fastest first.
constexpr Ring RINGS[] = {{0xFFFF8000u, 1.0}, {0xFFFFCC00u, 0.8}, {0xFFFFFFFFu, 0.6}};

}  // namespace

CutsceneSupernova::CutsceneSupernova()
    : plasmaChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))) {
  const float W = float(screenW());
  if (cutsceneServices.makeStarfield) {
    Starfield* stars = cutsceneServices.makeStarfield(false);
    stars->setStyle(1);
    pSpriteLayer->addChild(stars);
  }
  supernovaPlanet = new SupernovaPlanet(5 * W, 0, 0);
  pSpriteLayer->addChild(supernovaPlanet);
}

CutsceneSupernova::~CutsceneSupernova() { stopLoop(plasmaChannel.get()); }

void CutsceneSupernova::onExit(bool) { stopLoop(plasmaChannel.get()); }

void CutsceneSupernova::pulse(float size, double strength, double seconds, float volume, float factor) {
  supernovaPlanet->spawnPiece(size);
  shakeCamera(strength, seconds);
  pulseInterval = seconds;
  playSoundWith("supernovaBlast", volume, factor);
}

void CutsceneSupernova::explode() {
  const float x = 5 * float(screenW());
  for (const Ring& ring : RINGS)
    pSpriteLayer->addChild(new ExplosionRing(oxa->pResourceManager->get<Skin>("ringB:0"), x, 0, 0, ring.colour, 1200.0f,
                                             0.25, ring.rate));
  // A flash that would take ten seconds to shrink away: still large when the screen ends.
  pSpriteLayer->addChild(
      new FlareSprite(oxa->pResourceManager->get<Skin>("flareBig:0"), x, 0, 0, 0xFFFFFFFFu, 16.0f, 0.1));
  // The game's own view behind the screen; without a game running there is none.
  if (GameRules* rules = GameRules::current()) rules->shakeView(0.12f, 2.5f);
  oxa->pResourceManager->get<Sound>("explosionBoss")->playWithPitch(0.5f);
}

void CutsceneSupernova::tickContents(double t, double dt) {
  const float W = float(screenW());
  // Out of a red portal, spinning, half a screen to the right.
  runPortalArrival(*this, {Vector3(0, 0, 0), 0xFFCC0000u, Vector3(W, 0, 0), W}, portal, *plasmaChannel);
  sayLinesDue(LINES, tid::CUTSCENESUPERNOVA1);
  // The first blast, from somewhere out of sight.
  if (cue(11.1)) {
    shakeCamera(0.1, 2.0);
    playSoundWith("supernovaBlast", 0.5f, 0.5f);
  }
  if (cue(16.1)) panCamera(5 * W, 0, 0, 6, 3.0);
  if (cue(31.1)) panCamera(W, 0, 0, 6, 3.0);
  if (cue(COUNTDOWN_TIME)) panCamera(5 * W, 0, 0, 6, 3.0);
  // The timer runs through both stretches of pulses without a reset between them; a tick
  // longer than an interval still makes one pulse.
  if (span(PULSES_TIME, COUNTDOWN_TIME)) {
    pulseTimer += dt;
    if (pulseTimer >= pulseInterval) {
      pulseTimer = 0;
      pulse(1.7f, 0.019, 0.75 + 1.25 * gameRandomFraction(), 0.25f, 0.55f);
    }
  }
  if (span(COUNTDOWN_TIME, EXPLOSION_TIME)) {
    const float u = inverseLerpClamped(float(COUNTDOWN_TIME), 111.1f, float(t));
    pulseTimer += dt;
    if (pulseTimer >= pulseInterval) {
      pulseTimer = 0;
      pulse(1 + 7 * u, 0.01 + 0.09 * u, 1 - 0.9 * u, u, 0.5f + 0.5f * u);
    }
  }
  if (cue(EXPLOSION_TIME)) explode();
  if (cue(COVER_TIME)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
