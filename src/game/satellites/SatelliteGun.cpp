#include "game/satellites/SatelliteGun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/core/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteGun, Satellite, makeRegisteredObject<SatelliteGun>)

class SatelliteGunFireRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit SatelliteGunFireRPC(OxaBase* t = nullptr, Vector3 a = {0, 0, 0}, float an = 0)
      : RPC(true, true, false, t), at(a), fireAngle(an) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    doSharedHalfFloat(p, fireAngle);
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &fireAngle);
  }
  void execute() override {
    if (auto* s = callTarget<SatelliteGun>(target, "SatelliteGun::fire")) s->local_fire(at, fireAngle);
  }
  Vector3 at;
  float fireAngle;
};
OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteGunFireRPC, RPC, makeRegisteredMessage<SatelliteGunFireRPC>)

// The four trigger edges carry nothing but their target.
template <void (SatelliteGun::*Body)()>
class SatelliteGunEdgeRPC : public RPC {
 public:
  explicit SatelliteGunEdgeRPC(OxaBase* t, const char* n) : RPC(true, true, false, t), where(n) {}
  void execute() override {
    if (auto* s = callTarget<SatelliteGun>(target, where)) (s->*Body)();
  }
  const char* where;
};

#define SATELLITE_GUN_EDGE_RPC(Name, Body, Where)                                       \
  class Name : public SatelliteGunEdgeRPC<&SatelliteGun::Body> {                         \
    OXA_DECLARE_CLASS()                                                                 \
    explicit Name(OxaBase* t = nullptr) : SatelliteGunEdgeRPC(t, Where) {}               \
  };                                                                                    \
  OXA_IMPLEMENT_HIDDEN_CLASS(Name, RPC, makeRegisteredMessage<Name>)

SATELLITE_GUN_EDGE_RPC(SatelliteGunPressTriggerRPC, local_pressTrigger, "SatelliteGun::pressTrigger")
SATELLITE_GUN_EDGE_RPC(SatelliteGunReleaseTriggerRPC, local_releaseTrigger, "SatelliteGun::releaseTrigger")
SATELLITE_GUN_EDGE_RPC(SatelliteGunStartFiringRPC, local_startFiring, "SatelliteGun::startFiring")
SATELLITE_GUN_EDGE_RPC(SatelliteGunStopFiringRPC, local_stopFiring, "SatelliteGun::stopFiring")

SatelliteGun::SatelliteGun() { dockKind = 1; }

void SatelliteGun::fire(SatelliteGun* satellite, Vector3 at, float fireAngle) {
  SatelliteGunFireRPC m(satellite, at, fireAngle);
  RPC::call(m);
}

void SatelliteGun::pressTrigger(SatelliteGun* satellite) {
  SatelliteGunPressTriggerRPC m(satellite);
  RPC::call(m);
}

void SatelliteGun::releaseTrigger(SatelliteGun* satellite) {
  SatelliteGunReleaseTriggerRPC m(satellite);
  RPC::call(m);
}

void SatelliteGun::startFiring(SatelliteGun* satellite) {
  SatelliteGunStartFiringRPC m(satellite);
  RPC::call(m);
}

void SatelliteGun::stopFiring(SatelliteGun* satellite) {
  SatelliteGunStopFiringRPC m(satellite);
  RPC::call(m);
}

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
      const bool wasFiring = bFiring;
      bFiring = false;
      bool bShoot = false;
      if (!isTriggerHeld()) {
        if (triggerTime > 0.0) releaseTrigger(this);
        triggerTime = 0.0;
      } else {
        if (triggerTime == 0.0) pressTrigger(this);
        triggerTime += dt;
        if (triggerTime >= spinUpTime) {
          if (wasFiring) {
            bFiring = true;
            burstTimer += dt;
            bShoot = burstTimer >= refirePeriod;
          } else if (t >= lastFireTime + restartDelay) {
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
        burstTimer = 0.0;
      }
    }
  }
  Satellite::tick(t, dt);
}

void SatelliteGun::local_fire(Vector3, float) {
  shotCount += 1;
  if (GameController* gc = GameController::current()) gc->waveStats.satelliteShotsFired += 1;
  ServerOnlyBlock only;
  if (only.runs() && shotCount >= ammunition) {
    vanish(this);
    bDeleted = true;
  }
}

void SatelliteGun::enterShotLayer(GameObject* projectile) {
  netCallPostReplicate(projectile);
  netCallPostSpawn(projectile);
  GameController* gc = GameController::current();
  if (gc && gc->playerShotLayer) netAddChild(gc->playerShotLayer, projectile);
  else projectile->destroy();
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
