/*
 * Scripts the cannon's end from one clock: tickContents fires one-off steps with cue and moves
 * things inside span windows, and the other methods are mostly the steps it calls. The constructor
 * builds the ship and the cannon and records the cannon's rest position and width, which then
 * anchor the shakes, sparks and bursts. The cannon's two pictures are held through weak
 * references, so the code that touches them checks for null first. The script runs ahead of
 * OxaBase::tick on each tick.
 */
#include "game/cutscenes/CutsceneWin1.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Texture.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/effects/Effects.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/ParticleBurst.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The cannon's three shakes: each from its rumble, the amplitude falling from 1 to 0 while the
// phase runs round `turns` times.
struct Shake {
  double start, seconds;
  float turns;
};
// The windows are 1 to 1.5 s, 3 to 4 s and 5 to 7 s. They must not overlap: each shake sets the
// cannon's position outright, so a later row would overwrite an earlier one.
constexpr Shake SHAKES[] = {{1.0, 0.5, 1.0f}, {3.0, 1.0, 1.0f}, {5.0, 2.0, 2.0f}};

}  // namespace

// The ship is placed where its flight at 22 s begins, -0.45 of the half width, so it does not jump
// when it leaves. The back picture is added before the front one, and both get the same position
// so that they line up as one cannon.
CutsceneWin1::CutsceneWin1() {
  const int w = halfW(), h = halfH();
  cannonPosition = Vector3(0.25f * float(w), 0, 0);
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  pSpriteLayer->addChild(new Sun(float(-w), float(h), 0, 1.5f, 0xFFFFFFFFu,
                                 oxa->pResourceManager->get<Skin>("godcorona2:0"), 2.0f, 0x80FF8000u));
  auto* ship = new Spaceship360();
  ship->thrust.rate = 0.5f;
  ship->thrust.setValue(0.25f);
  ship->setPosition(-0.45f * float(w), 0, 0);
  ship->setScaleXY(0.25f);
  ship->heading = 0;
  ship->updateXform();
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  Renderable* b = picture("eggCannonCutscene:0", cannonPosition.x, cannonPosition.y, cannonPosition.z);
  pSpriteLayer->addChild(b);
  cannonBack.setTarget(b);
  Renderable* f = picture("eggCannonCutscene:1", cannonPosition.x, cannonPosition.y, cannonPosition.z);
  pSpriteLayer->addChild(f);
  cannonFront.setTarget(f);
  cannonWidth = float(f->pSkin->width);
  // Found now: a missing stream is fatal when the scene is made, not 20 s into it.
  oxa->pResourceManager->get<SoundStream>("musicWin");
}

CutsceneWin1::~CutsceneWin1() = default;

// The cast holds because the constructor points both references at a Renderable.
Renderable* CutsceneWin1::back() const { return static_cast<Renderable*>(cannonBack.get()); }
Renderable* CutsceneWin1::front() const { return static_cast<Renderable*>(cannonFront.get()); }

// The caller passes the shake's own length, 0.5, 1 or 2 s, so sound and motion die away together.
void CutsceneWin1::rumble(double fadeSeconds) {
  // The channel object goes at once; the rumble plays on and ends with its fade.
  SoundChannel channel(oxa->pResourceManager->get<Sound>("rumble"));
  channel.play();
  channel.setVolume(0, fadeSeconds);
}

void CutsceneWin1::shakeCannon(float amplitude, float angle) {
  // The angle is brought into [0, 1) by whole units, not by turns of 2 pi.
  const float phase = angle - std::floor(angle);
  // At phase 0 and towards phase 1 both the cosine and the sine come to 0, so the path starts and
  // ends at rest and the wrap makes no jump. For one turn the angle runs to about 6.28, which
  // traces the path six times and a little more. At u 0.25 the angle is 1.57, the phase 0.57 and
  // the amplitude 0.75.
  const Vector3 p = cannonPosition + Vector3(amplitude * std::cos(6 * PI * (phase - 0.25f)),
                                             amplitude * std::sin(4 * PI * (phase - 0.25f)), 0);
  for (Renderable* part : {back(), front()}) {
    if (!part) continue;
    part->setPosition(p.x, p.y, p.z);
    part->updateXform();
  }
}

void CutsceneWin1::sparkAtBarrel() {
  Renderable* f = front();
  if (!f) return;
  // The third shake has already moved the front picture on this tick, so the sparks start from its
  // shaken position, not from cannonPosition.
  const Vector3 q = f->position - Vector3(0.4f * cannonWidth, 0, 0);
  // Both between the cannon's two pictures.
  BasicLink::insertBefore(Effects::spawnSparks(6, oxa->pResourceManager->get<Skin>("sparkB:0"), q.x, q.y, q.z, PI, PI,
                                               50, 200, 0.5f, 1.0f, 4.0),
                          f, pSpriteLayer);
  BasicLink::insertBefore(new FlareSprite(oxa->pResourceManager->get<Skin>("flareMy:0"), q.x, q.y, q.z, 0xFFFFFF80u,
                                          1.0f, 4.0),
                          f, pSpriteLayer);
  playSound("electricSpark2");
}

void CutsceneWin1::burstAt(Vector3 p) {
  pSpriteLayer->addChild(Effects::spawnSmokeTrail(oxa->pResourceManager->get<Texture>("debrisPanel"), 3, p.x, p.y,
                                                  p.z, PI / 2, 1.5f * PI, 300, 600, 0.5f, 1.0f, 0, 0.5, 0.125));
  pSpriteLayer->addChild(
      Effects::spawnDebris(10, 6, p.x, p.y, p.z, PI / 2, 1.5f * PI, 50, 400, 0.2f, 1.0f, false, 0.5, 0.0));
  struct Sparks {
    float slow, fast;
    double rate;
  };
  for (const Sparks s : {Sparks{400, 800, 1.0}, Sparks{300, 600, 0.8}, Sparks{200, 400, 0.6}})
    pSpriteLayer->addChild(Effects::spawnSparks(2, oxa->pResourceManager->get<Skin>("sparkB:1"), p.x, p.y, p.z, 0,
                                                2 * PI, s.slow, s.fast, 1.0f, 1.0f, s.rate));
  // Lifetimes of 0.3 to 0.6 s, given as rates.
  pSpriteLayer->addChild(
      ParticleBurst::createExplosion(1, p.x, p.y, p.z, 20, 200, 0, 2 * PI, 3.0f, 4.0f, 0xFFFFFFFF, 1.0 / 0.6, 1.0 / 0.3));
}

void CutsceneWin1::switchToWinMusic() {
  SoundStream* music = oxa->pResourceManager->get<SoundStream>("musicWin");
  if (OxaAudio* audio = oxa->pOxaAudio) audio->switchMusic(music);
}

void CutsceneWin1::tickContents(double t, double dt) {
  const float w = float(halfW());
  for (const Shake& s : SHAKES) {
    if (cue(s.start)) rumble(s.seconds);
    if (span(s.start, s.start + s.seconds)) {
      const float u = progress(t, s.start, s.start + s.seconds);
      shakeCannon(1 - u, s.turns * 2 * PI * u);
    }
  }
  if (cue(6.0)) sparkAtBarrel();
  if (cue(9.0)) say(cutsceneText(tid::CUTSCENEWIN1X1), true, 2.0);
  if (cue(BLAST_TIME)) {
    oxa->pResourceManager->get<Sound>("explosionBoss")->playWithPitch(0.5f);
    oxa->pResourceManager->get<Sound>("explosionMetalLarge")->playWithPitch(0.5f);
    shakeCamera(0.08, 4.0);
  }
  if (span(BLAST_TIME, BLAST_END)) {
    // The timer is set back to 0, not reduced: a long tick makes one burst, not several.
    burstTimer += dt;
    // With ticks of a thirtieth of a second, 0.033 falls short of 0.05 and 0.067 passes it, so a
    // burst comes every second tick.
    if (burstTimer >= burstInterval) {
      burstTimer = 0;
      const float u = progress(t, BLAST_TIME, BLAST_END);
      // The bursts walk along the cannon from left to right: u 0 gives -0.4 of its width, 0.5 the
      // middle and 1 gives +0.4.
      burstAt(Vector3(cannonPosition.x + (0.8f * u - 0.4f) * cannonWidth, cannonPosition.y, cannonPosition.z));
    }
  }
  if (cue(CANNON_GONE_TIME))
    for (Renderable* part : {back(), front()})
      if (part) part->bDeleted = true;
  if (cue(MUSIC_TIME)) switchToWinMusic();
  if (cue(22.0)) {
    say(cutsceneText(tid::CUTSCENEWIN1X2), false, 2.0);
    pSpeaker->thrust.setTarget(1.0f, 0);
    switchToWinMusic();
  }
  // The scene is done at 31 s, nine seconds into this ten-second flight, so the ship is still on
  // its way when the cover comes.
  if (span(22.0, 32.0)) place(pSpeaker, Vector3(-0.45f * w, 0, 0), Vector3(1.25f * w, 0, 0), progress(t, 22.0, 32.0), 2);
  if (cue(26.0)) showCaption(cutsceneText(tid::CUTSCENEWIN1X3), 2.0);
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
