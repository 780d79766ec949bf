/*
 * Fires parallel bullets whose number, classes and places come from the power level, with the side
 * offsets switching between two widths on alternate shots. A power-level call also recomputes the
 * fire period and heat cost, so a higher level shoots faster at a lower heat cost, up to level 10.
 * Peers work the offsets out from their own shot counter, which is therefore serialized and
 * advanced outside the client-only part.
 */
#include "game/weapons/WeaponMachineGun.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/effects/FlareSprite.h"
#include "game/session/GameField.h"
#include "game/projectiles/BulletFast.h"
#include "game/core/GameResources.h"
#include "game/weapons/GunShot.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponMachineGun, Weapon, makeRegisteredObject<WeaponMachineGun>)

// Its own copies of the fire and power-level calls; both are sent as the weapon's.
OXA_REMOTE_CALL(WeaponMachineGunFireRPC, &WeaponMachineGun::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(WeaponMachineGunSetPowerLevelRPC, &WeaponMachineGun::local_setPowerLevel, CallKind::Replicated,
                arg::Int<"level">)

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

// Period and heat cost are left to local_setPowerLevel, since both depend on the level.
WeaponMachineGun::WeaponMachineGun() { type = TYPE_MACHINE_GUN; }

double WeaponMachineGun::firePeriodOf(int32_t level) {
  // The output range runs downwards: level 5 gives 0.145 - 0.5 * 0.05 = 0.12.
  return mapRange(0.145f, 0.095f, 0.0f, 10.0f, static_cast<float>(level));
}

float WeaponMachineGun::heatCostOf(int32_t level) { return mapRange(0.07f, 0.05f, 0.0f, 10.0f, static_cast<float>(level)); }

std::vector<WeaponMachineGun::BulletPlace> WeaponMachineGun::shotPattern(int32_t level, int32_t parity) {
  // Parity 0 puts the pairs at 8 and 16 to each side, parity 1 at 12 and 20.
  const float a = 8.0f + 4.0f * static_cast<float>(parity);
  const float b = 16.0f + 4.0f * static_cast<float>(parity);
  if (level < 0) return {};
  if (level == 0) return {{0, 15, 0}};
  if (level == 1) return {{0, 10, a}, {0, 10, -a}};
  if (level == 2) return {{0, 15, 0}, {0, -15, b}, {0, -15, -b}};
  // Levels 0 to 2 have returned, so the index is 0 to 8; level 9 reads row 6, a class 2 front pair
  // and a class 1 rear pair.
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
  // Both lines read powerLevel as the base call left it, so they must follow that call.
  firePeriod = firePeriodOf(powerLevel);
  heatCost = heatCostOf(powerLevel);
}

void WeaponMachineGun::local_fire(Vector3 at, float fireAngle) {
  const auto launch = [fireAngle](BulletFast* bullet, PlayerInfo* owner, Vector3 start, const BulletPlace&) {
    BulletFast::launch(bullet, owner, start, fireAngle, BULLET_SPEED);
  };
  if (!gun_shot::fire(*this, shotPattern(powerLevel, shotCount % 2), at, fireAngle, -8.0f, makeBullet, launch)) return;
  shotCount += 1;
  GameField* gc = GameField::current();
  const float c = std::cos(fireAngle), s = std::sin(fireAngle);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Without a current field the swap is off, which selects the plain sound and pitch range.
  const bool bSwapped = gc && gc->unlockables[UNLOCKABLE_HENSOLO_SHIP];
  const float level = static_cast<float>(powerLevel);
  const float r = bSwapped ? mapRange(0.0f, 0.5f, 0.0f, 10.0f, level) : mapRange(-0.25f, 0.25f, 0.0f, 10.0f, level);
  if (Sound* sound = findSound(bSwapped ? "bulletRuzDaveSound" : "machinegunSound"))
    playSoundRandomPitch(sound, at, r, r);
  Skin* flare = findSkin("flareMy:0");
  if (!flare || !gc || !gc->flareLayer) return;
  // The flare sits 10 units ahead of the shot's position along the line of fire; at angle 0 that
  // is x + 10 with y unchanged.
  BasicLink::append(new FlareSprite(flare, at.x + 10.0f * c, at.y + 10.0f * s, at.z, bSwapped ? 0xFFFF4000 : 0xFFFFFF80,
                                    bSwapped ? 2.0f : 1.0f, 12.0),
                    gc->flareLayer);
}

void WeaponMachineGun::serializeState(Packet* packet) {
  Weapon::serializeState(packet);
  packet->doInt(shotCount);
}
