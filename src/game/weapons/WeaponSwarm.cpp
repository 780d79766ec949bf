#include "game/weapons/WeaponSwarm.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "engine/net/Packet.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/projectiles/BulletSwarm.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponSwarm, Weapon, makeRegisteredObject<WeaponSwarm>)

// Its own copies of the fire and power-level calls; both are sent as the weapon's.
OXA_REMOTE_CALL(WeaponSwarmFireRPC, &WeaponSwarm::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(WeaponSwarmSetPowerLevelRPC, &WeaponSwarm::local_setPowerLevel, CallKind::Replicated, arg::Int<"level">)

namespace {

// The curve of a bullet in the launch frame: a point every 200 units forward, each of the
// last three swerving sideways by up to 100 units, every handle 75 units along the line of fire.
constexpr float CURVE_STEP = 200.0f;
constexpr float SWERVE = 100.0f;
constexpr float HANDLE = 75.0f;
constexpr float EMISSION_BEHIND = 20.0f;
constexpr float EMISSION_SPREAD = 40.0f;

}  // namespace

WeaponSwarm::WeaponSwarm() { type = TYPE; }

double WeaponSwarm::firePeriodOf(int32_t level) {
  return mapRange(0.25f, 0.049f, 0.0f, 10.0f, static_cast<float>(level));
}

float WeaponSwarm::heatCostOf(int32_t level) { return mapRange(0.1f, 0.03f, 0.0f, 10.0f, static_cast<float>(level)); }

Vector3 WeaponSwarm::emissionPoint(int i, Vector3 at, float fireAngle) {
  const float side = -EMISSION_SPREAD / 2 + EMISSION_SPREAD * static_cast<float>(i) / (BULLETS_PER_SHOT - 1);
  const float c = std::cos(fireAngle), s = std::sin(fireAngle);
  return Vector3(at.x - EMISSION_BEHIND * c - side * s, at.y - EMISSION_BEHIND * s + side * c, at.z);
}

BulletSwarm* WeaponSwarm::makeBullet(int32_t level) {
  if (level >= STRONG_BULLET_LEVEL) return new BulletSwarmLevel1();
  return new BulletSwarmLevel0();
}

void WeaponSwarm::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  firePeriod = firePeriodOf(powerLevel);
  heatCost = heatCostOf(powerLevel);
}

void WeaponSwarm::local_fire(Vector3 at, float fireAngle) {
  // A weapon whose record has gone fires nothing; every peer skips alike.
  PlayerInfo* owner = ownerRecord();
  if (!owner) return;
  GameField* gc = GameField::current();
  NetRandom& random = netRole()->random;
  const Vector3 handle(HANDLE, 0.0f, 0.0f);
  for (int i = 0; i < BULLETS_PER_SHOT; ++i) {
    BulletSwarm* bullet = ::spawn(makeBullet(powerLevel), nullptr, [&](BulletSwarm* b) {
      BulletSwarm::launch(b, owner, emissionPoint(i, at, fireAngle), fireAngle, BULLET_SPEED);
    });
    // The draws in this order on every peer: bullet by bullet, nearest point first.
    BulletSwarm::addPathPoint(bullet, Vector3(0.0f, 0.0f, 0.0f), handle);
    for (int k = 1; k <= 3; ++k) {
      const float swerve = random.getF(2.0f * SWERVE) - SWERVE;
      BulletSwarm::addPathPoint(bullet, Vector3(CURVE_STEP * static_cast<float>(k), swerve, 0.0f), handle);
    }
    // Only a finished curve may tick. Without a controller (tools) there is no layer to fly in.
    if (gc && gc->playerShotLayer) netAddChild(gc->playerShotLayer, bullet);
    else bullet->destroy();
  }
  if (PlayerObject* ship = ownerShip()) PlayerObject::recoil(ship, -16.0f, 4.0f);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const float pitch = mapRange(-0.25f, 0.25f, 0.0f, 10.0f, static_cast<float>(powerLevel));
  if (Sound* sound = findSound("swarmWeaponSound")) playSoundRandomPitch(sound, at, pitch - 0.05f, pitch + 0.05f);
}

void WeaponSwarm::serializeState(Packet* packet) {
  Weapon::serializeState(packet);
  packet->doDoubleAsFloat(firePeriod);
  packet->doDoubleAsFloat(tapInterval);
}
