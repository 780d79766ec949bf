/*
 * Adds the flame, its sounds and its looks to the gun that the base class runs. Each shot in
 * local_fire launches one flame whose direction sways with flameCounter, a count that every peer
 * advances alike. Starting and stopping the fire switch flameState on clients, and tickLooks turns
 * that into body frames and smoke.
 */
#include "game/satellites/SatelliteFlamethrower.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/effects/Effects.h"
#include "game/effects/ExhaustSpaceship.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/projectiles/BulletFlamethrower.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteFlamethrower, SatelliteGun, makeRegisteredObject<SatelliteFlamethrower>)

// Its own copies of the calls whose bodies it overrides; they are sent as the gun's.
OXA_REMOTE_CALL(SatelliteFlamethrowerFireRPC, &SatelliteFlamethrower::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(SatelliteFlamethrowerPressTriggerRPC, &SatelliteFlamethrower::local_pressTrigger, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteFlamethrowerStartFiringRPC, &SatelliteFlamethrower::local_startFiring, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteFlamethrowerStopFiringRPC, &SatelliteFlamethrower::local_stopFiring, CallKind::Replicated)

namespace {

constexpr float SMOKE_FORWARD = 20.0f;
constexpr float PI_F = 3.14159265f;

}  // namespace

SatelliteFlamethrower::SatelliteFlamethrower() {
  // Has to match this class's row in the satellite type table, since savegames store the number
  // and rebuild the satellite from it.
  type = TYPE_FLAMETHROWER;
  ammunition = 100;
  spinUpTime = 0.25;
  refirePeriod = 0.095;
  restartDelay = 0.1;
  bodyFrames = findFrames("satelliteFlamethrower");
  gaugeFrames = findFrames("satelliteFlamethrowerAmmo");
  setSkin(frameOf(bodyFrames, 0));
  gauge.setSkin(frameOf(gaugeFrames, 0));
  // High detail allows up to 40 puffs a second, otherwise 20; tickLooks makes at most one per
  // tick.
  smokeInterval = detailIsHigh() ? 0.025 : 0.05;
}

float SatelliteFlamethrower::flameAngle(float heading, int32_t counter) {
  // The count is taken as radians, so the sway looks irregular but is the same wherever the count
  // is: 0 gives the full SWAY, 1 about 0.54 of it, 2 about -0.42 and 3 about -0.99.
  return heading + SWAY * std::cos(static_cast<float>(counter));
}

void SatelliteFlamethrower::local_fire(Vector3 at, float fireAngle) {
  SatelliteGun::local_fire(at, fireAngle);
  // A satellite whose record has gone fires nothing; every peer skips alike.
  if (PlayerInfo* owner = ownerRecord()) {
    Bullet::spawnPlayerShot(new BulletFlamethrower(), [&](BulletFlamethrower* flame) {
      BulletFlamethrower::launch(flame, owner, at, flameAngle(fireAngle, flameCounter));
    });
  }
  recoil(this, -2.0f, 4.0f);
  // Advanced after the launch, and also when no flame was launched, so that the count stays equal
  // on all peers.
  flameCounter += 1;
  ClientOnlyBlock only;
  if (only.runs()) showGauge(gauge, gaugeFrames);
}

void SatelliteFlamethrower::local_pressTrigger() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (Sound* s = findSound("satelliteFlamethrowerFire")) playSoundRandomPitch(s, position, 0.0f, 0.0f);
}

void SatelliteFlamethrower::local_startFiring() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (Sound* s = findSound("satelliteFlamethrowerFireLoop")) fireLoop.start(s, position.x, position.y, 0.0f, 1.0f, 0.0);
  // Set even if the loop sound is not found: the looks do not depend on it.
  flameState = FLAME_ON;
}

void SatelliteFlamethrower::local_stopFiring() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  flameState = FLAME_OFF;
  fireLoop.stop(0.0);
}

void SatelliteFlamethrower::tick(double t, double dt) {
  // The base goes first, as the looks below read the position and angle of this frame.
  SatelliteGun::tick(t, dt);
  ClientOnlyBlock only;
  if (only.runs()) tickLooks(dt);
}

void SatelliteFlamethrower::tickLooks(double dt) {
  if (flameState == FLAME_ON) {
    flameTimer += dt;
    if (flameTimer >= flamePeriod) {
      flameTimer = 0.0;
      const int frames = bodyFrames ? static_cast<int>(bodyFrames->skins.size()) : 0;
      // Wraps at the last skin: with 4 frames, 3 is followed by 0. Without frames it stays 0 and
      // the modulo is not reached.
      flameFrame = frames > 0 ? (flameFrame + 1) % frames : 0;
      if (Skin* body = frameOf(bodyFrames, flameFrame)) setSkin(body);
    }
    smokeTimer += dt;
    GameField* gc = GameField::current();
    // The timer is reset only when a puff can be placed, so without an effect layer it runs on and
    // the first tick with one smokes at once.
    if (smokeTimer >= smokeInterval && gc && gc->effectLayer) {
      smokeTimer = 0.0;
      // The puff starts ahead of the body and takes the direction of the next flame, since
      // flameCounter already stands at the next shot.
      const Vector3 p = inFrame(position, SMOKE_FORWARD, 0.0f, angle);
      // A puff lives 1 to 1.5 s: its rate is the inverse.
      if (ParticleBurst* puff = Effects::spawnSmoke(p.x, p.y, p.z, 300.0f, 350.0f, flameAngle(angle, flameCounter),
                                                    PI_F / 32.0f, 0.75f, 1.25f, 1.0 / 1.5, 1.0))
        BasicLink::append(puff, gc->effectLayer);
    }
  }
  placeInFrame(gauge, 0.0f, 0.0f);
  // Done whether or not the flame is on, so the loop's pan follows the satellite as it moves.
  fireLoop.updatePan(position.x, position.y, 0.0f);
}

void SatelliteFlamethrower::render() {
  SatelliteGun::render();
  placeInFrame(gauge, 0.0f, 0.0f);
  gauge.render();
}

void SatelliteFlamethrower::netPostReplicate() {
  SatelliteGun::netPostReplicate();
  // Otherwise the gauge is set only by the constructor and by a shot, so a replicated satellite
  // would show frame 0 until it next fired.
  showGauge(gauge, gaugeFrames);
}

void SatelliteFlamethrower::serializeState(Packet* packet) {
  SatelliteGun::serializeState(packet);
  // Sent along so that a client that gets the satellite in mid-game sways its next flame as the
  // others do.
  packet->doInt(flameCounter);
}
