/*
 * Builds the whole scene in the constructor, spread along x in units of the half width w: the
 * death star at w, the ship at 3.5 w, the cannon and the flocks around 4.5 w. tickContents then
 * works through a fixed timetable and hands the larger steps to fireCannon, sinkEgg,
 * blowUpDeathStar and closeIn. The camera starts at the cannon, follows the egg to the death star
 * and returns at 20.25 s for the closing in. The sprite layer holds the pictures; the pointers
 * kept here serve to move them later.
 */
#include "game/cutscenes/CutsceneIntro6.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Texture.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/scenery/CutPicture.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/effects/SparkFlare.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct SunRow {
  float x, y;  // y above h/2
  float scale;
  uint32_t colour;
  const char* corona;
  float coronaScale;
  uint32_t coronaColour;
};
// The suns of the star system the screen before showed.
constexpr SunRow SUNS[] = {
    {110, 50, 0.35f, 0xFFCC60CC, "godcorona1:0", 0.5f, 0x80CC0000},
    {0, 0, 1.5f, 0xFFFFFFFF, "godcorona2:0", 2.0f, 0x80FF4000},
};

struct CaptionRow {
  double time;
  TextId text;
};
// CUTSCENEINTRO6X5 is not in this table because the ship says it, at 25.25 s. Its 3 seconds end
// just as the last caption here begins.
constexpr CaptionRow CAPTIONS[] = {
    {5.25, tid::CUTSCENEINTRO6X1}, {10.25, tid::CUTSCENEINTRO6X2}, {15.25, tid::CUTSCENEINTRO6X3},
    {19.25, tid::CUTSCENEINTRO6X4}, {28.25, tid::CUTSCENEINTRO6X6},
};

// Chickens on a ring that tightens as it goes, the later ones nearer the centre and larger.
// speeds, when given, gets one factor per chicken, drawn between its place and its tilt.
void addFlock(OxaBase* flock, int count, float cx, float cy, float outer, float inner, float scale0,
              float scaleGrowth, std::vector<float>* speeds) {
  for (int i = 0; i < count; ++i) {
    const float u = float(i) / float(count);
    const float a = 2.0f * PI * gameRandomFraction();
    // u stays below 1, so the ring never closes fully: the first flock's radius goes from 200 down
    // to 200 - 180 * 74/75 = 22.4, while its scale rises from 0.4 to about 0.8.
    const float R = outer - inner * u;
    auto* chicken = new ViruvorPuppet(cx + R * std::cos(a), cy + R * std::sin(a), 0);
    // One entry per child in the same order, from 0.75 up to 1.25. closeIn pairs them by position
    // in the list, so adding, removing or reordering chickens in the flock alone would break the
    // match.
    if (speeds) speeds->push_back(0.75f + 0.5f * gameRandomFraction());
    chicken->setScaleXY(scale0 + scaleGrowth * u);
    // A random tilt of up to PI/8, or 22.5 degrees, to either side.
    chicken->rotation.z = gameRandomFraction() * PI / 4.0f - PI / 8.0f;
    chicken->updateXform();
    flock->addChild(chicken);
  }
}

// Null when there is no audio or no music is set, so callers test the result before use.
SoundStream* currentMusic() { return oxa->pOxaAudio ? oxa->pOxaAudio->pMusic : nullptr; }

}  // namespace

CutsceneIntro6::CutsceneIntro6() {
  const int w = halfW(), h = halfH();
  if (cutsceneServices.makeStarfield) {
    Renderable* stars = cutsceneServices.makeStarfield(false);
    stars->setScaleXY(0.5f);
    pSpriteLayer->addChild(stars);
  }
  for (const SunRow& s : SUNS)
    pSpriteLayer->addChild(new Sun(s.x, float(h / 2) + s.y, 0, s.scale, s.colour,
                                   oxa->pResourceManager->get<Skin>(s.corona), s.coronaScale, s.coronaColour));
  auto* ship = new Spaceship360();
  ship->thrust.rate = 0.5f;
  ship->thrust.setValue(0.25f);
  ship->setPosition(3.5f * float(w), -75, 0);
  ship->setScaleXY(0.25f);
  ship->heading = PI;
  ship->updateXform();
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  deathStar = picture("deathstar:0", float(w), 0, 0);
  pSpriteLayer->addChild(deathStar);
  splat = new CutPicture(oxa->pResourceManager->get<Texture>("deathstar"), 1);
  splat->rotation.z = PI;
  splat->setPosition(float(w) + 10, 0, 0);
  splat->updateXform();
  pSpriteLayer->addChild(splat);
  // The first flock goes in before the cannon pictures and the second after them, so one is drawn
  // behind the cannon and the other in front of it.
  flockA = new OxaBase();
  pSpriteLayer->addChild(flockA);
  addFlock(flockA, FIRST_FLOCK, 4.5f * float(w) - 250.0f, 200.0f, 200.0f, 180.0f, 0.4f, 0.4f, &speedA);
  cannonBack = picture("eggCannonCutscene:0", 4.5f * float(w), 0, 0);
  cannonFront = picture("eggCannonCutscene:1", 4.5f * float(w), 0, 0);
  pSpriteLayer->addChild(cannonBack);
  pSpriteLayer->addChild(cannonFront);
  flockB = new OxaBase();
  pSpriteLayer->addChild(flockB);
  addFlock(flockB, SECOND_FLOCK, 4.5f * float(w) + 150.0f, 100.0f, 250.0f, 225.0f, 0.7f, 0.3f, nullptr);
  // At 4 w the picture reaches from 3 w to 5 w, with the ship in its left half and the cannon in
  // its right.
  smoothCamera()->jumpTo(float(4 * w), 0.0f, camera->position.z);
}

CutsceneIntro6::~CutsceneIntro6() = default;

// Must run before anything moves the egg, which it creates. The egg lies between the cannon's two
// pictures, so it seems to come out of the barrel.
void CutsceneIntro6::fireCannon() {
  const float w = float(halfW());
  egg = new CutPicture(oxa->pResourceManager->get<Texture>("eggCannonEgg"), 0);
  egg->setProgress(100.0f);
  egg->rotation.z = PI;
  egg->updateXform();
  BasicLink::insertBefore(egg, cannonFront, pSpriteLayer);
  // The muzzle: a quarter of the picture's width to the left of the cannon's centre.
  const Vector3 p = cannonFront->position - Vector3(0.25f * cannonFront->pSkin->width, 0, 0);
  // Flashes go both behind and over the egg. From back to front the list ends up as cannonBack,
  // burst, flare, egg, burst, flare, cannonFront.
  for (OxaBase* anchor : {static_cast<OxaBase*>(cannonBack), static_cast<OxaBase*>(egg)}) {
    // Each goes right after its anchor: the burst ends up between the anchor and the flare.
    auto* flare = new SparkFlare(10, p.x, p.y, p.z, 200, 600, PI, PI / 2, 0, 0.4f, 1.0);
    BasicLink::insertBefore(flare, anchor->next, pSpriteLayer);
    ParticleBurst* burst =
        ParticleBurst::createExplosion(16, p.x - 50, p.y, p.z, 100, 300, PI, PI / 2, 1.0f, 2.0f, 0xFFFF8000, 1.0, 2.0);
    BasicLink::insertBefore(burst, anchor->next, pSpriteLayer);
  }
  shakeCamera(0.1, 2.0);
  playSound("cannonFire");
  // Turned down almost to nothing rather than stopped, so that the cue at 15.25 s can bring the
  // same music back up.
  if (SoundStream* music = currentMusic()) music->setVolume(0.01f, 1.0);
  panCamera(w, 0, 0, 6, 2.0);
}

// Needs a live egg; the caller checks. As the egg's progress falls from 1 to 0, the splat's rises
// from 0 to 1, so one replaces the other within a quarter of a second.
void CutsceneIntro6::sinkEgg(double t) {
  const float w = float(halfW());
  const float v = (float(t) - 3.0f) * 4.0f;
  // The flight before covers 3.2 w in 2 s, which is 1.6 w a second; a quarter second at that pace
  // is 0.4 w, so the egg ends at 0.9 w.
  const Vector3 p = blendVectorByStyle(Vector3(1.3f * w, 0, 0), Vector3(1.3f * w - 1.6f * w * 0.25f, 0, 0), v, 1);
  egg->setPosition(p.x, p.y, p.z);
  egg->setProgress(1.0f - v);
  splat->setProgress(v);
  // The debris spreads up and down as the egg sinks in: nothing at v = 0, up to 50 units either
  // way at v = 1. New debris is made on each tick of the span, so the amount follows the tick
  // rate.
  const float y = (100.0f * gameRandomFraction() - 50.0f) * v;
  pSpriteLayer->addChild(Effects::spawnDebris(2, 5, p.x - 75.0f * (1.0f - v), y, 0, PI, 2 * PI, 200, 600, 0.5f,
                                              1.0f, false, 1.0, 0.0));
}

// Only adds effects, shake and sound. The effects go on top of the sprite layer, and the death
// star itself stays beneath them for another second, until the cue at 10.25 s removes it.
void CutsceneIntro6::blowUpDeathStar() {
  const float w = float(halfW());
  shakeCamera(0.12, 2.5);
  pSpriteLayer->addChild(Effects::spawnSmokeTrail(oxa->pResourceManager->get<Texture>("debrisPanel"), 7, w, 0, 0,
                                                  PI / 2, 1.5f * PI, 300, 600, 0.5f, 1.0f, 0, 0.5, 0.125));
  pSpriteLayer->addChild(
      Effects::spawnDebris(100, 6, w, 0, 0, PI / 2, 1.5f * PI, 50, 400, 0.2f, 0.5f, false, 0.5, 0.0));
  struct Sparks {
    float slow, fast;
    double rate;
  };
  for (const Sparks s : {Sparks{400, 800, 1.0}, Sparks{300, 600, 0.8}, Sparks{200, 400, 0.6}})
    pSpriteLayer->addChild(Effects::spawnSparks(20, oxa->pResourceManager->get<Skin>("sparkB:1"), w, 0, 0, 0, 2 * PI,
                                                s.slow, s.fast, 1.0f, 1.0f, s.rate));
  pSpriteLayer->addChild(
      ParticleBurst::createExplosion(10, w, 0, 0, 20, 200, 0, 2 * PI, 3.0f, 4.0f, 0xFFFFFFFF, 1.0 / 0.6, 1.0 / 0.3));
  oxa->pResourceManager->get<Sound>("explosionBoss")->playWithPitch(0.5f);
  oxa->pResourceManager->get<Sound>("explosionMetalLarge")->playWithPitch(0.5f);
}

void CutsceneIntro6::closeIn(double t, double dt) {
  const float w = float(halfW());
  // The span ends at 34.25 s, where s is only 0.6. Even the fastest chicken, with a factor of
  // 1.25, gets to 0.75 of its blend, so none completes the way to the ship.
  const float s = (float(t) - 25.25f) / 15.0f;
  const Vector3 target = pSpeaker ? pSpeaker->position : Vector3(3.25f * w, -75, 0);
  size_t i = 0;
  // The casts in both loops hold because addFlock puts nothing but ViruvorPuppet into a flock.
  // Each place is blended from the chicken's origin, so no error builds up from tick to tick.
  for (OxaBase* o = flockA->getFirstChild(); o; o = static_cast<OxaBase*>(o->next), ++i) {
    auto* chicken = static_cast<ViruvorPuppet*>(o);
    chicken->base = blendVectorByStyle(chicken->origin, target, s * speedA[i], 2);
  }
  for (OxaBase* o = flockB->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) {
    auto* chicken = static_cast<ViruvorPuppet*>(o);
    chicken->base = blendVectorByStyle(chicken->origin, target, s, 2);
  }
  const Vector3 c = blendVectorByStyle(Vector3(4.5f * w, 0, 0), Vector3(6 * w, 0, 0), s, 2);
  for (Renderable* part : {cannonBack, cannonFront}) {
    part->setPosition(c.x, c.y, c.z);
    part->updateXform();
  }
  // Keep the plucks last: the return below leaves the whole method on ticks without one.
  pluckTimer += dt;
  if (pluckTimer < pluckInterval) return;
  pluckTimer = 0;
  // The channel object goes at once; the pluck plays on.
  SoundChannel pluck(oxa->pResourceManager->get<SoundGroup>("viruvorPlucks")->pick());
  pluck.setPan(gameRandomFraction(), 0);
  // s doubles as the volume, so the plucks start silent and grow to 0.6 by the end of the span.
  pluck.setVolume(s, 0);
  pluck.setFrequency(0.5f + 0.3f * gameRandomFraction(), 0);
  pluck.play();
}

void CutsceneIntro6::tickContents(double t, double dt) {
  const float w = float(halfW());
  if (cue(1.0)) fireCannon();
  if (span(1.0, 3.0) && egg) {
    const Vector3 p = blendVectorByStyle(Vector3(4.5f * w, 0, 0), Vector3(1.3f * w, 0, 0), (float(t) - 1) * 0.5f, 1);
    egg->setPosition(p.x, p.y, p.z);
  }
  if (cue(3.0)) {
    shakeCamera(0.1, 0.5);
    playSound("eggShellCrack");
    oxa->pResourceManager->get<Sound>("eggSplat")->playWithPitch(0.75f);
  }
  if (span(3.0, 3.25) && egg) sinkEgg(t);
  if (cue(3.25)) {
    // Sets the end values outright, since the last tick of the span need not land on v = 1.
    if (egg) egg->setProgress(0);
    splat->setProgress(1);
    oxa->pResourceManager->get<SoundStream>("soundSuspense")->play();
  }
  for (const CaptionRow& c : CAPTIONS)
    if (cue(c.time)) showCaption(cutsceneText(c.text), 3.0);
  if (cue(9.25)) blowUpDeathStar();
  if (cue(10.25)) {
    if (deathStar) {
      // Unlinked before it is deleted, or the sprite layer would keep a dangling pointer; the null
      // then marks it as gone.
      BasicLink::remove(deathStar, pSpriteLayer);
      delete deathStar;
      deathStar = nullptr;
    }
    splat->setProgress(0);
  }
  if (cue(15.25))
    if (SoundStream* music = currentMusic()) music->setVolume(1.0f, 3.0);
  if (cue(20.25)) {
    if (pSpeaker) {
      // The camera still stands at w and sees no further than 2 w, so this jump from 3.5 w does
      // not show. The pan back then takes 5 s and ends as the ship speaks.
      pSpeaker->setPosition(3.25f * w, -75, 0);
      pSpeaker->updateXform();
    }
    panCamera(4 * w, 0, 0, 6, 5.0);
  }
  if (cue(25.25)) say(cutsceneText(tid::CUTSCENEINTRO6X5), false, 3.0);
  if (span(25.25, 34.25)) closeIn(t, dt);
  // Two seconds before the end; the chickens keep closing in for the first of them.
  if (cue(33.25)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
