/*
 * Every peer spawns the glop in local_fire, while the pulse and the loop sound are advanced on
 * clients alone. The start and stop calls only switch pulseMode and the loop; tickLooks advances
 * the phase and picks the body's frame from it. When a shot is due is settled by the base tick
 * from the timings set in the constructor.
 */
#include "game/satellites/SatelliteFlugun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "game/session/PlayerInfo.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteFlugun, SatelliteGun, makeRegisteredObject<SatelliteFlugun>)

// Its own copies of the calls whose bodies it overrides; they are sent as the gun's.
OXA_REMOTE_CALL(SatelliteFlugunFireRPC, &SatelliteFlugun::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(SatelliteFlugunStartFiringRPC, &SatelliteFlugun::local_startFiring, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteFlugunStopFiringRPC, &SatelliteFlugun::local_stopFiring, CallKind::Replicated)

SatelliteFlugun::SatelliteFlugun() {
  type = TYPE_FLUGUN;
  ammunition = 15;
  spinUpTime = 0.0;
  refirePeriod = 1.0;
  restartDelay = 0.35;
  bodyFrames = findFrames("satelliteFlugun");
  gaugeFrames = findFrames("satelliteFlugunAmmo");
  setSkin(frameOf(bodyFrames, 0));
  gauge.setSkin(frameOf(gaugeFrames, 0));
}

int SatelliteFlugun::pulseFrame(float phase, int frames) {
  if (frames <= 0) return 0;
  const float p = phase > 0.5f ? 1.0f - phase : phase;
  return std::clamp(static_cast<int>(2.0f * p * static_cast<float>(frames)), 0, frames - 1);
}

void SatelliteFlugun::local_fire(Vector3 at, float fireAngle) {
  // The base counts the shot first, so the gauge shown below already includes it.
  SatelliteGun::local_fire(at, fireAngle);
  // A satellite whose record has gone fires nothing; every peer skips alike.
  if (PlayerInfo* owner = ownerRecord()) {
    Bullet::spawnPlayerShot(new BulletFluGlop(), [&](BulletFluGlop* glop) {
      BulletFluGlop::launch(glop, owner, inFrame(at, MUZZLE_FORWARD, 0.0f, fireAngle), fireAngle, GLOP_SPEED);
    });
  }
  recoil(this, -8.0f, 2.0f);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  showGauge(gauge, gaugeFrames);
  if (Sound* s = findSound("satelliteFluGunFire")) playSoundRandomPitch(s, at, 0.0f, 0.0f);
}

void SatelliteFlugun::local_startFiring() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (Sound* s = findSound("satelliteFluGunFireLoop")) fireLoop.start(s, position.x, position.y, 0.0f, 1.0f, 0.0);
  pulseMode = PULSE_LOOPING;
}

void SatelliteFlugun::local_stopFiring() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  pulseMode = PULSE_ONCE;
  fireLoop.stop(0.0);
}

void SatelliteFlugun::tick(double t, double dt) {
  SatelliteGun::tick(t, dt);
  ClientOnlyBlock only;
  if (only.runs()) tickLooks(dt);
}

void SatelliteFlugun::tickLooks(double dt) {
  pulsePhase += static_cast<float>(dt);
  // Looping wraps the phase, while a single pulse holds at 1, which is frame 0 again. Switching to
  // once in mid-pulse therefore lets the current pulse finish, and a restart from 1 wraps into a
  // fresh one.
  pulsePhase = pulseMode == PULSE_LOOPING ? std::fmod(pulsePhase, 1.0f) : std::min(pulsePhase, 1.0f);
  const int frames = bodyFrames ? static_cast<int>(bodyFrames->skins.size()) : 0;
  if (Skin* body = frameOf(bodyFrames, pulseFrame(pulsePhase, frames))) setSkin(body);
  placeInFrame(gauge, 0.0f, 0.0f);
  fireLoop.updatePan(position.x, position.y, 0.0f);
}

void SatelliteFlugun::render() {
  SatelliteGun::render();
  placeInFrame(gauge, 0.0f, 0.0f);
  gauge.render();
}

void SatelliteFlugun::netPostReplicate() {
  SatelliteGun::netPostReplicate();
  // shotCount may have changed without a local_fire here, so the gauge's frame is picked afresh.
  showGauge(gauge, gaugeFrames);
}
