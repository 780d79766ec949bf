#include "game/weapons/Weapon.h"

#include <algorithm>

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/app/ProfileData.h"
#include "game/core/GameRole.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/core/MakeByName.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Weapon, GameObject, makeRegisteredObject<Weapon>)

namespace {

// The profile's wave record keeps the weapon's once-a-second samples in its spare fields:
// the seconds by weapon type in the first ten counters, the seconds played in the eleventh,
// the sums of frame rate and power level in the two spare times.
constexpr int SECONDS_PLAYED_COUNTER = 10;
constexpr int FPS_SUM_TIME = 0;
constexpr int POWER_LEVEL_SUM_TIME = 1;

bool isLocalGame() {
  NetRole* role = netRole();
  return role && role->gameType == NetRole::GAME_LOCAL;
}

}  // namespace

OXA_REMOTE_CALL(WeaponSetOwnerRPC, &Weapon::setOwner, CallKind::Replicated, arg::Object<PlayerInfo, "owner">)

// The server fires from the rounded muzzle its clients read, so every peer's bullets start at
// the same points.
OXA_REMOTE_CALL(WeaponFireRPC, &Weapon::local_fire, CallKind::Replicated, arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(WeaponSetPowerLevelRPC, &Weapon::local_setPowerLevel, CallKind::Replicated, arg::Int<"level">)

Weapon::Weapon() = default;

const char* Weapon::typeName(int32_t t) { return className(t); }

Weapon* Weapon::createByType(int32_t t) {
  if (t < 0 || t >= TYPE_COUNT) OXA_ERROR("Unknown weapon type.");
  return makeByName<Weapon>(className(t));
}

void Weapon::setOwnerRemote(Weapon* weapon, PlayerInfo* owner) { WeaponSetOwnerRPC::send(weapon, owner); }

void Weapon::fire(Weapon* weapon, Vector3 at, float fireAngle) { WeaponFireRPC::send(weapon, at, fireAngle); }

void Weapon::setPowerLevel(Weapon* weapon, int32_t level) { WeaponSetPowerLevelRPC::send(weapon, level); }

PlayerInfo* Weapon::ownerRecord() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

PlayerObject* Weapon::ownerShip() const {
  PlayerInfo* record = ownerRecord();
  return record ? dynamic_cast<PlayerObject*>(record->ship.get()) : nullptr;
}

void Weapon::setOwner(PlayerInfo* owner) {
  GameObject::setPlayerOwner(this, owner);
  setPowerLevel(this, 0);
}

void Weapon::local_fire(Vector3, float) {}

void Weapon::local_setPowerLevel(int32_t level) {
  powerLevel = level;
  ServerOnlyBlock only;
  // The saved level caps every later wave savegame: never above the top.
  if (only.runs() && level > 0 && isLocalGame() && gameState)
    gameState->profiles.current().savedWeaponLevel = std::min(level, LEVEL_LIMIT);
}

void Weapon::fireFromOwner() {
  PlayerObject* ship = ownerShip();
  if (!ship) return;
  fire(this, ship->position, ship->angle);
}

void Weapon::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      const bool wasFiring = bFiring;
      float cost = heatCost;
      bFiring = false;
      bool bShoot = false;
      PlayerInfo* record = ownerRecord();
      PlayerObject* ship = ownerShip();
      const bool bMayFire =
          record && ship && ship->state == PlayerObject::STATE_ALIVE && !ship->isOverheated() && record->bFireHeld;
      if (bMayFire && !wasFiring) {
        // A fresh press fires at once unless the last shot is too recent; the next tick tries again.
        if (lastShotTime + tapInterval <= t) {
          bFiring = true;
          holdTime = 0.0;
          bShoot = true;
          cost = heatCost * 0.5f;
        }
      } else if (bMayFire) {
        bFiring = true;
        holdTime += dt;
        bShoot = holdTime >= firePeriod;
      }
      if (!wasFiring && bFiring) startFiring();
      if (wasFiring && !bFiring) stopFiring();
      if (bShoot) {
        PlayerObject::setHeat(ship, ship->getHeat() - cost);
        fireFromOwner();
        lastShotTime = t;
        holdTime = 0.0;
      }
      if (isLocalGame()) sampleStatistics(dt);
    }
  }
  OxaBase::tick(t, dt);
}

void Weapon::sampleStatistics(double dt) {
  statTimer += dt;
  if (statTimer < statInterval) return;
  statTimer = 0.0;
  GameController* gc = GameController::current();
  if (!gameState || !gc) return;
  if (gc->difficulty < 0 || gc->difficulty >= DIFFICULTY_COUNT || gc->wave < 0 || gc->wave >= WAVE_RECORD_COUNT) return;
  ProfileRecord& record = gameState->profiles.current().waveRecords[gc->difficulty][gc->wave];
  if (type >= 0 && type < TYPE_COUNT) record.spareCounters[type] += 1;
  record.spareCounters[SECONDS_PLAYED_COUNTER] += 1;
  record.spareTimes[FPS_SUM_TIME] += oxa ? oxa->fps : 0.0;
  record.spareTimes[POWER_LEVEL_SUM_TIME] += powerLevel;
}

void Weapon::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doInt(powerLevel);
  packet->doHalfFloat(heatCost);
}
