/*
 * The server's tick turns the held trigger into edges and shots and sends each as a remote call;
 * the local_ methods are what those calls run on the peers. They are virtual, so a type adds its
 * projectile, looks and sounds by overriding them, and its constructor sets the timings and
 * ammunition that tick reads. shotCount ties the parts together: local_fire raises it,
 * serializeState carries it, and both the satellite's end and the gauge follow from it.
 */
#include "game/satellites/SatelliteGun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteGun, Satellite, makeRegisteredObject<SatelliteGun>)

OXA_REMOTE_CALL(SatelliteGunFireRPC, &SatelliteGun::local_fire, CallKind::Replicated, arg::Point<"at">,
                arg::SharedHalf<"angle">)

// The four trigger edges carry nothing but their target.
OXA_REMOTE_CALL(SatelliteGunPressTriggerRPC, &SatelliteGun::local_pressTrigger, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteGunReleaseTriggerRPC, &SatelliteGun::local_releaseTrigger, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteGunStartFiringRPC, &SatelliteGun::local_startFiring, CallKind::Replicated)
OXA_REMOTE_CALL(SatelliteGunStopFiringRPC, &SatelliteGun::local_stopFiring, CallKind::Replicated)

SatelliteGun::SatelliteGun() { dockKind = 1; }

void SatelliteGun::fire(SatelliteGun* satellite, Vector3 at, float fireAngle) {
  SatelliteGunFireRPC::send(satellite, at, fireAngle);
}

void SatelliteGun::pressTrigger(SatelliteGun* satellite) { SatelliteGunPressTriggerRPC::send(satellite); }

void SatelliteGun::releaseTrigger(SatelliteGun* satellite) { SatelliteGunReleaseTriggerRPC::send(satellite); }

void SatelliteGun::startFiring(SatelliteGun* satellite) { SatelliteGunStartFiringRPC::send(satellite); }

void SatelliteGun::stopFiring(SatelliteGun* satellite) { SatelliteGunStopFiringRPC::send(satellite); }

PlayerInfo* SatelliteGun::ownerRecord() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

bool SatelliteGun::isTriggerHeld() const {
  PlayerInfo* record = ownerRecord();
  PlayerObject* ship = ownerShip();
  return host() && record && ship && ship->state == PlayerObject::STATE_ALIVE && record->bAltFireHeld;
}

void SatelliteGun::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      // bFiring is rebuilt each tick, so a path that does not set it again ends the burst;
      // comparing it with wasFiring below finds the start and stop edges.
      const bool wasFiring = bFiring;
      bFiring = false;
      bool bShoot = false;
      if (!isTriggerHeld()) {
        if (triggerTime > 0.0) releaseTrigger(this);
        triggerTime = 0.0;
      } else {
        // A triggerTime of exactly 0 means not yet pressed. Adding a positive dt right after makes
        // the press announce itself once, and lets a spin-up of 0 fire in the same tick.
        if (triggerTime == 0.0) pressTrigger(this);
        triggerTime += dt;
        if (triggerTime >= spinUpTime) {
          if (wasFiring) {
            bFiring = true;
            burstTimer += dt;
            bShoot = burstTimer >= refirePeriod;
          } else if (t >= lastFireTime + restartDelay) {
            // Until the delay has run out this is skipped but triggerTime still grows, so a
            // trigger kept down fires once it ends: with a delay of 3 s, a press 1 s after the
            // last shot fires 2 s later.
            bFiring = true;
            burstTimer = 0.0;
            bShoot = true;
          }
        }
      }
      if (wasFiring && !bFiring) stopFiring(this);
      if (!wasFiring && bFiring) startFiring(this);
      if (bShoot) {
        fire(this, position, angle);
        lastFireTime = t;
        // Time past the period is dropped, and a tick fires at most one shot. At 60 ticks a
        // second, a period of 0.095 s gives a shot every sixth tick, or 0.1 s.
        burstTimer = 0.0;
      }
    }
  }
  Satellite::tick(t, dt);
}

void SatelliteGun::local_fire(Vector3, float) {
  shotCount += 1;
  if (GameField* gc = GameField::current()) gc->waveStats.satelliteShotsFired += 1;
  ServerOnlyBlock only;
  if (only.runs() && shotCount >= ammunition) {
    // The overrides carry on after this call returns, so the last round still makes its
    // projectile.
    vanish(this);
    bDeleted = true;
  }
}

int SatelliteGun::gaugeFrame(int frames) const {
  if (frames <= 0 || ammunition <= 0) return 0;
  const double spent = std::clamp(static_cast<double>(shotCount) / static_cast<double>(ammunition), 0.0, 1.0);
  return std::min(static_cast<int>(frames * spent), frames - 1);
}

void SatelliteGun::showGauge(Renderable& gauge, Texture* frames) const {
  if (frames && !frames->skins.empty())
    gauge.setSkin(frameOf(frames, gaugeFrame(static_cast<int>(frames->skins.size()))));
}

void SatelliteGun::placeInFrame(Renderable& look, float forward, float lateral) const {
  look.position = inFrame(position, forward, lateral, angle);
  look.rotation.z = angle;
  look.updateXform();
}

Vector3 SatelliteGun::inFrame(Vector3 at, float forward, float lateral, float frameAngle) {
  // At angle 0 forward is +x and lateral is +y; a quarter turn makes them +y and -x.
  const float c = std::cos(frameAngle), s = std::sin(frameAngle);
  return Vector3(at.x + forward * c - lateral * s, at.y + forward * s + lateral * c, 0.0f);
}

Skin* SatelliteGun::frameOf(Texture* frames, int index) {
  if (!frames || frames->skins.empty()) return nullptr;
  return frames->skins[static_cast<size_t>(index) % frames->skins.size()];
}

void SatelliteGun::serializeState(Packet* packet) {
  Satellite::serializeState(packet);
  packet->doInt(shotCount);
}
