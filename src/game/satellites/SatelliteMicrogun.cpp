/*
 * Fires one bullet per shot on every peer and runs the barrels, flash and sounds on clients. The
 * trigger calls move soundState through spin-up, firing, spin-down and idle, and tickLooks turns
 * the barrels in every state but idle. barrelCounter picks the barrel for bullet and flash alike;
 * each peer raises it per shot and serializeState carries it, so that the peers agree on the
 * barrel.
 */
#include "game/satellites/SatelliteMicrogun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/effects/Effects.h"
#include "game/effects/ExhaustSpaceship.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/projectiles/BulletFast.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteMicrogun, SatelliteGun, makeRegisteredObject<SatelliteMicrogun>)

// Its own copies of the calls whose bodies it overrides; they are sent as the gun's.
OXA_REMOTE_CALL(SatelliteMicrogunFireRPC, &SatelliteMicrogun::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(SatelliteMicrogunPressTriggerRPC, &SatelliteMicrogun::local_pressTrigger, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteMicrogunReleaseTriggerRPC, &SatelliteMicrogun::local_releaseTrigger, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteMicrogunStartFiringRPC, &SatelliteMicrogun::local_startFiring, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteMicrogunStopFiringRPC, &SatelliteMicrogun::local_stopFiring, CallKind::Replicated)

namespace {

constexpr float FLASH_FORWARD = 20.0f;
constexpr float MUZZLE_FORWARD = 10.0f;
// Seconds per barrel frame, so the smaller value turns faster: about 40 frames a second against
// 10.
constexpr float SPIN_FAST = 0.025f;
constexpr float SPIN_SLOW = 0.1f;

}  // namespace

SatelliteMicrogun::SatelliteMicrogun() {
  type = TYPE_MICROGUN;
  ammunition = 125;
  spinUpTime = 0.75;
  refirePeriod = 0.095;
  restartDelay = 0.1;
  bodyFrames = findFrames("satelliteMicrogun");
  gaugeFrames = findFrames("satelliteMicrogunAmmo");
  setSkin(frameOf(bodyFrames, 0));
  gauge.setSkin(frameOf(gaugeFrames, 0));
  muzzleFlash.setSkin(findSkin("satelliteMicrogunMuzzle:0"));
  spin.setValue(SPIN_FAST);
}

int SatelliteMicrogun::barrelOf(int32_t counter) {
  // The double modulo keeps a negative counter within 0 .. 3. Counters 0 to 3 become -1, 0, 1 and
  // 2, and the next line folds 2 back to the middle barrel; counter -1 gives 3, then 2, then 0.
  const int b = static_cast<int>(((counter % 4) + 4) % 4) - 1;
  return b == 2 ? 0 : b;
}

void SatelliteMicrogun::local_fire(Vector3 at, float fireAngle) {
  SatelliteGun::local_fire(at, fireAngle);
  // Read before the counter goes up, so the bullet and the flash come from the same barrel. The
  // counter rises even when no bullet is made, which keeps the peers in step.
  const int b = barrelOf(barrelCounter);
  // A satellite whose record has gone fires nothing; every peer skips alike.
  if (PlayerInfo* owner = ownerRecord()) {
    Bullet::spawnPlayerShot(new BulletMicrogun(), [&](BulletMicrogun* bullet) {
      BulletFast::launch(bullet, owner, inFrame(at, MUZZLE_FORWARD, BARREL_SPACING * static_cast<float>(b), fireAngle),
                         fireAngle, BULLET_SPEED);
    });
  }
  recoil(this, -8.0f, 4.0f);
  barrelCounter += 1;
  ClientOnlyBlock only;
  if (!only.runs()) return;
  updateGauge();
  flashLateral = BARREL_SPACING * static_cast<float>(b);
  flash.setValue(0.75f + gameRandomFraction() * 0.5f);
  flash.setTarget(0.0f, 0.0f);
  GameField* gc = GameField::current();
  // About one shot in ten throws a spark, and only on high detail with an effect layer to hold it.
  if (!detailIsHigh() || (gameRandom() % 10) != 0 || !gc || !gc->effectLayer) return;
  const Vector3 p = inFrame(at, FLASH_FORWARD, flashLateral, fireAngle);
  if (Skin* spark = findSkin("sparkB:0"))
    if (ParticleBurst* burst =
            Effects::spawnSparks(1, spark, p.x, p.y, p.z, fireAngle, 0.7853982f, 50.0f, 100.0f, 0.5f, 1.0f, 8.0))
      BasicLink::append(burst, gc->effectLayer);
}

void SatelliteMicrogun::local_pressTrigger() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  soundState = SOUND_SPIN_UP;
  if (Sound* s = findSound("satelliteMicrogunSpinUp")) spinSound.start(s, position.x, position.y, 0.0f, 1.0f, 0.0);
  spin.setTarget(SPIN_FAST, 0.0f);
}

void SatelliteMicrogun::local_releaseTrigger() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The base tick sends the release before the stop, so after a burst local_stopFiring replaces
  // this idle state with the spin-down. A release during the spin-up has no stop after it, and the
  // barrels halt at once.
  soundState = SOUND_IDLE;
  spinSound.stop(0.0);
}

void SatelliteMicrogun::local_startFiring() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (Sound* s = findSound("satelliteMicrogunFireLoop")) fireLoop.start(s, position.x, position.y, 0.0f, 1.0f, 0.0);
  soundState = SOUND_FIRING;
}

void SatelliteMicrogun::local_stopFiring() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  soundState = SOUND_SPIN_DOWN;
  spin.setTarget(SPIN_SLOW, 0.0f);
  fireLoop.stop(0.0);
  if (Sound* s = findSound("satelliteMicrogunSpinDown")) playSoundRandomPitch(s, position, 0.0f, 0.0f);
}

void SatelliteMicrogun::updateGauge() { showGauge(gauge, gaugeFrames); }

void SatelliteMicrogun::tick(double t, double dt) {
  SatelliteGun::tick(t, dt);
  ClientOnlyBlock only;
  if (only.runs()) tickLooks(t, dt);
}

void SatelliteMicrogun::tickLooks(double t, double dt) {
  if (soundState != SOUND_IDLE) {
    spin.tick(t, dt);
    barrelTimer += dt;
    if (barrelTimer >= secondsPerFrame) {
      barrelTimer = 0.0;
      const int frames = bodyFrames ? static_cast<int>(bodyFrames->skins.size()) : 1;
      // A texture without frames gives a count of 0, which must not reach the modulo.
      barrelFrame = frames > 0 ? (barrelFrame + 1) % frames : 0;
      secondsPerFrame = spin.value;
      // Tested only when a frame changes. Once idle, neither the barrels nor spin advance until
      // the next press.
      if (soundState == SOUND_SPIN_DOWN && spin.progress >= 1.0f) soundState = SOUND_IDLE;
    }
    if (Skin* body = frameOf(bodyFrames, barrelFrame)) setSkin(body);
  }
  if (flash.value > 0.0f) {
    const float f = std::clamp(flash.value, 0.0f, 1.0f);
    // The flash's strength becomes the alpha in the top byte, over white: 0.5 gives 128. A
    // strength of 1.25 is held to 255 here, while the scale below still takes the full 1.25.
    muzzleFlash.color = (static_cast<uint32_t>(std::lround(f * 255.0f)) << 24) | 0x00FFFFFF;
    muzzleFlash.scale = Vector3(flash.value, flash.value, 1.0f);
    flash.tick(t, dt);
  }
  placeAttachedLooks();
  fireLoop.updatePan(position.x, position.y, 0.0f);
  spinSound.updatePan(position.x, position.y, 0.0f);
}

void SatelliteMicrogun::placeAttachedLooks() {
  placeInFrame(muzzleFlash, FLASH_FORWARD, flashLateral);
  placeInFrame(gauge, 0.0f, 0.0f);
}

void SatelliteMicrogun::render() {
  // Drawn before the body, so the body lies over the flash, while the gauge goes on top of both.
  if (flash.value > 0.0f) muzzleFlash.render();
  SatelliteGun::render();
  placeAttachedLooks();
  gauge.render();
}

void SatelliteMicrogun::netPostReplicate() {
  SatelliteGun::netPostReplicate();
  updateGauge();
}

void SatelliteMicrogun::serializeState(Packet* packet) {
  SatelliteGun::serializeState(packet);
  packet->doInt(barrelCounter);
}
