/*
 * Looks up a fan of bullets by power level alone and hands it to the shared gun code, together
 * with a maker for the bullet objects and a launcher that adds each bullet's own turn to the fire
 * angle. There is no shot counter, so two shots at the same level have the same pattern.
 */
#include "game/weapons/WeaponIon.h"

#include <algorithm>

#include "game/projectiles/BulletIon.h"
#include "game/weapons/GunShot.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponIon, Weapon, makeRegisteredObject<WeaponIon>)

namespace {

// From level 5 the fan has five bullets: the centre, the inner pair and the outer pair. The
// levels up to 10 choose which of the three groups are of the large kind.
struct FiveBulletKinds {
  int centre, inner, outer;
};
constexpr FiveBulletKinds FIVE_BULLET_KINDS[] = {
    {0, 0, 0},  // 5
    {1, 0, 0},  // 6
    {0, 1, 0},  // 7
    {1, 1, 0},  // 8
    {0, 1, 1},  // 9
    {1, 1, 1},  // 10 and above
};
constexpr int32_t LAST_UPGRADE_LEVEL = 10;
constexpr int32_t WIDE_FAN_LEVEL = 20;

}  // namespace

WeaponIon::WeaponIon() {
  type = 0;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponIon::BulletPlace> WeaponIon::shotPattern(int32_t level) {
  const double d = FAN_STEP, d2 = FAN_STEP_2;
  switch (level) {
    case 0:
      return {{0, 0, 0, 0}};
    case 1:
      return {{0, 0, -7, 0}, {0, 0, 7, 0}};
    case 2:
      return {{0, 0, 0, 0}, {0, -5, -10, 0}, {0, -5, 10, 0}};
    case 3:
      return {{0, 0, 0, 0}, {0, -5, -10, -d}, {0, -5, 10, d}};
    case 4:
      return {{1, 0, 0, 0}, {0, -5, -10, -d}, {0, -5, 10, d}};
    default:
      break;
  }
  // Negative levels also reach this point through the default case and must leave before the table
  // index is formed.
  if (level < 0) return {};
  // Level 7 reads row 2, {0, 1, 0}, so only the inner pair is large. Level 14 is capped to 10 and
  // reads row 5, where all five are large.
  const FiveBulletKinds& k = FIVE_BULLET_KINDS[std::min(level, LAST_UPGRADE_LEVEL) - 5];
  std::vector<BulletPlace> shot = {{k.centre, 0, 0, 0},      {k.inner, -5, -10, -d}, {k.inner, -5, 10, d},
                                   {k.outer, -10, -20, -d2}, {k.outer, -10, 20, d2}};
  if (level >= WIDE_FAN_LEVEL) {
    // These two start exactly where the outer pair does and part from it only by the wider turn.
    shot.push_back({1, -10, -20, -FAN_STEP_3});
    shot.push_back({1, -10, 20, FAN_STEP_3});
  }
  return shot;
}

BulletIon* WeaponIon::makeBullet(int bulletLevel) {
  if (bulletLevel == 1) return new BulletIonLevel1();
  return new BulletIon();
}

void WeaponIon::local_fire(Vector3 at, float fireAngle) {
  const auto launch = [fireAngle](BulletIon* bullet, PlayerInfo* owner, Vector3 start, const BulletPlace& p) {
    BulletIon::launch(bullet, owner, start, static_cast<float>(fireAngle + p.turn));
  };
  if (!gun_shot::fire(*this, shotPattern(powerLevel), at, fireAngle, -16.0f, makeBullet, launch)) return;
  gun_shot::playLevelPitchedSound("defaultWeaponSound", at, powerLevel);
}
