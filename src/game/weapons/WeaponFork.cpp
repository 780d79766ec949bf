#include "game/weapons/WeaponFork.h"

#include <algorithm>

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/projectiles/BulletFork.h"
#include "game/weapons/GunShot.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponFork, Weapon, makeRegisteredObject<WeaponFork>)

// Its own copy of the fire call; fire calls are sent as the weapon's.
OXA_REMOTE_CALL(WeaponForkFireRPC, &WeaponFork::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)

namespace {

// From level 5 the fan has five bullets: the centre, the inner pair and the outer pair. The
// levels up to 10 choose which of the three groups are of the strong kind.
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

using Place = WeaponFork::BulletPlace;

// A side pair: the right bullet first, each turned outwards by (1 + fan) steps.
void addPair(std::vector<Place>& shot, int kind, float forward, float lateral, double step, int32_t fan) {
  const double turn = (1 + fan) * step;
  shot.push_back({kind, forward, -lateral, -turn});
  shot.push_back({kind, forward, lateral, turn});
}

}  // namespace

WeaponFork::WeaponFork() {
  type = 6;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

int32_t WeaponFork::fanOf(int32_t count) {
  const int32_t fan = count % 4 - 1;
  return fan == 2 ? 0 : fan;
}

std::vector<WeaponFork::BulletPlace> WeaponFork::shotPattern(int32_t level, int32_t fan) {
  std::vector<Place> shot;
  if (level < 0) return shot;
  if (level == 0) return {{0, 0, 0, fan * STEP_64}};
  if (level == 1) {
    addPair(shot, 0, 0, 7, STEP_64, fan);
    return shot;
  }
  if (level <= 4) {
    shot.push_back({level == 4 ? 1 : 0, 0, 0, 0});
    addPair(shot, 0, -5, 10, level == 2 ? STEP_64 : STEP_32, fan);
    return shot;
  }
  const FiveBulletKinds& k = FIVE_BULLET_KINDS[std::min(level, LAST_UPGRADE_LEVEL) - 5];
  shot.push_back({k.centre, 0, 0, 0});
  addPair(shot, k.inner, -5, 10, STEP_32, fan);
  addPair(shot, k.outer, -10, 20, STEP_16, fan);
  if (level >= WIDE_FAN_LEVEL) addPair(shot, 0, -15, 30, STEP_3_32, fan);
  return shot;
}

BulletFork* WeaponFork::makeBullet(int bulletLevel) {
  if (bulletLevel == 1) return new BulletForkLevel1();
  return new BulletFork();
}

void WeaponFork::local_fire(Vector3 at, float fireAngle) {
  const auto launch = [fireAngle](BulletFork* bullet, PlayerInfo* owner, Vector3 start, const BulletPlace& p) {
    BulletFork::launch(bullet, owner, start, static_cast<float>(fireAngle + p.turn));
  };
  // The kick, the counter and the sound come with every shot, also one without bullets.
  if (!gun_shot::fire(*this, shotPattern(powerLevel, fanOf(shotCount)), at, fireAngle, -16.0f, makeBullet, launch))
    return;
  shotCount += 1;
  gun_shot::playLevelPitchedSound("forkWeaponSound", at, powerLevel);
}

void WeaponFork::serializeState(Packet* packet) {
  Weapon::serializeState(packet);
  packet->doInt(shotCount);
}
