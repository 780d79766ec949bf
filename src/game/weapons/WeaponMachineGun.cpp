#include "game/weapons/WeaponMachineGun.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/motion/FlareSprite.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/weapons/BulletFast.h"
#include "game/weapons/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponMachineGun, Weapon, makeRegisteredObject<WeaponMachineGun>)

namespace {

constexpr int UNLOCKABLE_HENSOLO_SHIP = 12;

// From level 3 the shot has four bullets; each level from 4 to 11 upgrades one more of them,
// in the order they are made, to the next bullet class.
constexpr int FOUR_BULLET_CLASSES[][4] = {
    {0, 0, 0, 0},  // 3
    {1, 0, 0, 0},  // 4
    {1, 1, 0, 0},  // 5
    {1, 1, 1, 0},  // 6
    {1, 1, 1, 1},  // 7
    {2, 1, 1, 1},  // 8
    {2, 2, 1, 1},  // 9
    {2, 2, 2, 1},  // 10
    {2, 2, 2, 2},  // 11 and above
};
constexpr int32_t LAST_UPGRADE_LEVEL = 11;
constexpr int32_t NOSE_BULLET_LEVEL = 20;

}  // namespace

WeaponMachineGun::WeaponMachineGun() { type = TYPE_MACHINE_GUN; }

double WeaponMachineGun::firePeriodOf(int32_t level) {
  return mapRange(0.145f, 0.095f, 0.0f, 10.0f, static_cast<float>(level));
}

float WeaponMachineGun::heatCostOf(int32_t level) { return mapRange(0.07f, 0.05f, 0.0f, 10.0f, static_cast<float>(level)); }

std::vector<WeaponMachineGun::BulletPlace> WeaponMachineGun::shotPattern(int32_t level, int32_t parity) {
  const float a = 8.0f + 4.0f * static_cast<float>(parity);
  const float b = 16.0f + 4.0f * static_cast<float>(parity);
  if (level < 0) return {};
  if (level == 0) return {{0, 15, 0}};
  if (level == 1) return {{0, 10, a}, {0, 10, -a}};
  if (level == 2) return {{0, 15, 0}, {0, -15, b}, {0, -15, -b}};
  const int* k = FOUR_BULLET_CLASSES[std::min(level, LAST_UPGRADE_LEVEL) - 3];
  std::vector<BulletPlace> shot;
  if (level >= NOSE_BULLET_LEVEL) shot.push_back({2, 15, 0});
  for (BulletPlace p : {BulletPlace{k[0], 10, a}, BulletPlace{k[1], 10, -a}, BulletPlace{k[2], -15, b},
                        BulletPlace{k[3], -15, -b}})
    shot.push_back(p);
  return shot;
}

BulletFast* WeaponMachineGun::makeBullet(int bulletLevel) {
  if (bulletLevel == 2) return new BulletMachineGunLevel2();
  if (bulletLevel == 1) return new BulletMachineGunLevel1();
  return new BulletMachineGunLevel0();
}

void WeaponMachineGun::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  firePeriod = firePeriodOf(powerLevel);
  heatCost = heatCostOf(powerLevel);
}

void WeaponMachineGun::local_fire(Vector3 at, float fireAngle) {
  // A weapon whose record has gone fires nothing; every peer skips alike.
  PlayerInfo* owner = ownerRecord();
  if (!owner) return;
  GameController* gc = GameController::current();
  auto* role = static_cast<NetRole*>(THEROLE);
  const float c = std::cos(fireAngle), s = std::sin(fireAngle);
  for (const BulletPlace& p : shotPattern(powerLevel, shotCount % 2)) {
    BulletFast* bullet = makeBullet(p.bulletLevel);
    role->registerObject(bullet);
    const Vector3 start(at.x + p.forward * c - p.lateral * s, at.y + p.forward * s + p.lateral * c, at.z);
    BulletFast::launch(bullet, owner, start, fireAngle, BULLET_SPEED);
    netCallPostReplicate(bullet);
    netCallPostSpawn(bullet);
    // Without a controller (tools) the bullet has no layer to fly in.
    if (gc && gc->playerShotLayer) netAddChild(gc->playerShotLayer, bullet);
    else bullet->destroy();
  }
  if (PlayerObject* ship = ownerShip()) PlayerObject::recoil(ship, -8.0f, 4.0f);
  shotCount += 1;
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const bool bSwapped = gc && gc->unlockables[UNLOCKABLE_HENSOLO_SHIP];
  const float level = static_cast<float>(powerLevel);
  const float r = bSwapped ? mapRange(0.0f, 0.5f, 0.0f, 10.0f, level) : mapRange(-0.25f, 0.25f, 0.0f, 10.0f, level);
  if (Sound* sound = findSound(bSwapped ? "bulletRuzDaveSound" : "machinegunSound"))
    playSoundRandomPitch(sound, at, r, r);
  Skin* flare = findSkin("flareMy:0");
  if (!flare || !gc || !gc->flareLayer) return;
  BasicLink::append(new FlareSprite(flare, at.x + 10.0f * c, at.y + 10.0f * s, at.z, bSwapped ? 0xFFFF4000 : 0xFFFFFF80,
                                    bSwapped ? 2.0f : 1.0f, 12.0),
                    gc->flareLayer);
}

void WeaponMachineGun::serializeState(Packet* packet) {
  Weapon::serializeState(packet);
  packet->doInt(shotCount);
}
