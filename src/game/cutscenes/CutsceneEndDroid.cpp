#include "game/cutscenes/CutsceneEndDroid.h"

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/actors/DroidCutscene.h"
#include "game/effects/FlareSprite.h"

namespace {

Skin* droidLook(int frame) { return oxa->pResourceManager->get<Skin>(resourceFrameName("droidCutscene", frame).c_str()); }

// The script's events in its order: a tick that passes several runs them as listed. The
// droid's picture changes as its eye lights up, flares and goes out again.
enum class Do { FADE_MUSIC, LOOK, FLARE };
struct Event {
  double time;
  Do what;
  int frame = 0;
};
constexpr Event EVENTS[] = {
    {CutsceneEndDroid::MUSIC_FADE_TIME, Do::FADE_MUSIC},
    {4.0, Do::LOOK, 4},
    {4.05, Do::LOOK, 5},
    {CutsceneEndDroid::FLARE_TIME, Do::FLARE},
    {5.05, Do::LOOK, 4},
    {5.1, Do::LOOK, 3},
};

}  // namespace

CutsceneEndDroid::CutsceneEndDroid() {
  const float w = float(halfW());
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  droid = new DroidCutscene();
  droid->setSkin(droidLook(3));
  pSpriteLayer->addChild(droid);
  droid->anchor = Vector3(10 * w, 0, 0);
  swarm = new OxaBase();
  pSpriteLayer->addChild(swarm);
  smoothCamera()->jumpTo(4 * w, 0.0f, camera->position.z);
  // Found now: a missing one is fatal when the scene is made, not seconds into it.
  oxa->pResourceManager->get<Skin>("flareMy:0");
  oxa->pResourceManager->get<Sound>("droidBeep");
}

CutsceneEndDroid::~CutsceneEndDroid() = default;

void CutsceneEndDroid::makeSwarm() {
  const float w = float(halfW()), h = float(halfH());
  for (int i = 0; i < SWARM_SIZE; ++i) {
    // Few large ones: the size grows with the square of the count.
    const float k = (float(i) / float(SWARM_SIZE)) * (float(i) / float(SWARM_SIZE));
    const float s = 0.25f + 0.75f * k;
    const float lo = 5.1f + 0.4f * k, hi = 5.5f + 0.5f * k;
    auto* d = new DroidCutscene();
    d->setSkin(droidLook(3));
    const float r1 = gameRandomFraction();
    const float r2 = gameRandomFraction();
    d->anchor = Vector3(w * (lo + (hi - lo) * r2), h * (2 * r1 - 1), 0);
    // Smaller droids bob less and, further off, fly slower and greyer.
    d->bobScale = s;
    d->setScaleXY(s);
    d->engine.setScaleXY(s);
    d->color = lerpColor(0xFF808080u, 0xFFFFFFFFu, k);
    swarm->addChild(d);
  }
}

void CutsceneEndDroid::flare() {
  // Where the droid was drawn last, bob included.
  const Vector3 p = droid->position;
  pSpriteLayer->addChild(
      new FlareSprite(oxa->pResourceManager->get<Skin>("flareMy:0"), p.x, p.y + 30, p.z, 0xFFFF2000u, 1.0f, 2.0));
  playSound("droidBeep");
}

void CutsceneEndDroid::beep(double t) {
  const float u = progress(t, BEEPS_START, BEEPS_END);
  // The channel object goes at once; the beep plays on.
  SoundChannel channel(oxa->pResourceManager->get<Sound>("droidBeep"));
  channel.setVolume(1 - u, 0);
  channel.setPan(u, 0);
  channel.play();
  nextBeepTime = t + 0.05 + 0.2 * gameRandomFraction();
}

void CutsceneEndDroid::tickContents(double t, double dt) {
  const float w = float(halfW());
  for (const Event& e : EVENTS) {
    if (!cue(e.time)) continue;
    switch (e.what) {
      case Do::FADE_MUSIC: fadeMusic(3.0); break;
      case Do::LOOK: droid->setSkin(droidLook(e.frame)); break;
      case Do::FLARE: flare(); break;
    }
  }
  if (span(1.0, 4.0))
    droid->anchor = blendVectorByStyle(Vector3(5.2f * w, 0, 0), Vector3(4.5f * w, 0, 0), progress(t, 1.0, 4.0), 3);
  // It outlasts the scene: the droid is still in view when the screen ends.
  if (span(5.1, 15.1))
    droid->anchor = blendVectorByStyle(Vector3(4.5f * w, 0, 0), Vector3(2.9f * w, 0, 0), progress(t, 5.1, 15.1), 2);
  if (span(BEEPS_START, BEEPS_END) && t > nextBeepTime) beep(t);
  if (cue(SWARM_TIME)) makeSwarm();
  for (OxaBase* o = swarm->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) {
    auto* d = static_cast<DroidCutscene*>(o);
    d->anchor.x += float((-20 - 80 * d->bobScale) * dt);
  }
  if (cue(COVER_TIME)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
