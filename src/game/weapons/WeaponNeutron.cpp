#include "game/weapons/WeaponNeutron.h"

#include <algorithm>

#include "engine/core/RemoteCall.h"
#include "game/projectiles/BulletNeutron.h"
#include "game/weapons/GunShot.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponNeutron, Weapon, makeRegisteredObject<WeaponNeutron>)

// Its own copy of the fire call; fire calls are sent as the weapon's.
OXA_REMOTE_CALL(WeaponNeutronFireRPC, &WeaponNeutron::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)

namespace {

using Place = WeaponNeutron::BulletPlace;

// The shot of each level from 0 to 10; 10 stands for every level up to 19.
const std::vector<Place> SHOTS[] = {
    {{0, 0, 0}},                                                          // 0
    {{1, 0, 0}},                                                          // 1
    {{0, -5, -10}, {0, -5, 10}},                                          // 2
    {{1, 0, 0}, {0, -5, -14}, {0, -5, 14}},                               // 3
    {{0, 0, 0}, {1, -5, -14}, {1, -5, 14}},                               // 4
    {{1, 0, 0}, {1, -5, -14}, {1, -5, 14}},                               // 5
    {{2, 0, 0}, {1, -5, -14}, {1, -5, 14}},                               // 6
    {{1, 0, 0}, {2, -5, -14}, {2, -5, 14}},                               // 7
    {{2, 5, 0}, {1, -5, -14}, {1, -5, 14}, {0, -10, -24}, {0, -10, 24}},  // 8
    {{2, 5, 0}, {1, -5, -14}, {1, -5, 14}, {1, -10, -24}, {1, -10, 24}},  // 9
    {{2, 5, 0}, {2, -5, -14}, {2, -5, 14}, {1, -10, -24}, {1, -10, 24}},  // 10 to 19
};
constexpr int32_t LAST_TABLE_LEVEL = 10;
// From here the outer pair is of the strongest kind and moves out.
constexpr int32_t WIDE_LEVEL = 20;
const std::vector<Place> WIDE_SHOT = {{2, 5, 0}, {2, -5, -14}, {2, -5, 14}, {2, -10, -26}, {2, -10, 26}};

}  // namespace

WeaponNeutron::WeaponNeutron() {
  type = 1;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponNeutron::BulletPlace> WeaponNeutron::shotPattern(int32_t level) {
  if (level < 0) return {};
  if (level >= WIDE_LEVEL) return WIDE_SHOT;
  return SHOTS[std::min(level, LAST_TABLE_LEVEL)];
}

BulletNeutron* WeaponNeutron::makeBullet(int bulletLevel) {
  if (bulletLevel == 2) return new BulletNeutronLevel2();
  if (bulletLevel == 1) return new BulletNeutronLevel1();
  return new BulletNeutron();
}

void WeaponNeutron::local_fire(Vector3 at, float fireAngle) {
  const auto launch = [fireAngle](BulletNeutron* bullet, PlayerInfo* owner, Vector3 start, const BulletPlace&) {
    BulletNeutron::launch(bullet, owner, start, fireAngle);
  };
  // The kick and the sound come with every shot, also one of a level without bullets.
  if (!gun_shot::fire(*this, shotPattern(powerLevel), at, fireAngle, -16.0f, makeBullet, launch)) return;
  gun_shot::playLevelPitchedSound("greenWeaponSound", at, powerLevel);
}
