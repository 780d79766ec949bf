/*
 * Turns each fire call into a set of bullets computed from the power level and a local shot
 * counter, then plays the sound and adds a flare. The call carries only position and angle, so
 * each peer derives the side offsets itself and the counters have to agree. The counter therefore
 * advances before the client-only part and is written with the serialized state.
 */
#include "game/weapons/WeaponGatling.h"

#include <algorithm>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/effects/FlareSprite.h"
#include "game/session/GameField.h"
#include "game/projectiles/BulletFast.h"
#include "game/core/GameResources.h"
#include "game/weapons/GunShot.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponGatling, Weapon, makeRegisteredObject<WeaponGatling>)

// Its own copy of the fire call; fire calls are sent as the weapon's.
OXA_REMOTE_CALL(WeaponGatlingFireRPC, &WeaponGatling::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)

namespace {

// From level 3 the four barrels A to D fire; each level from 4 to 10 upgrades one more of
// their bullets, in barrel order, to the next class.
constexpr int FOUR_BARREL_CLASSES[][4] = {
    {0, 0, 0, 0},  // 3
    {1, 0, 0, 0},  // 4
    {1, 1, 0, 0},  // 5
    {1, 1, 1, 0},  // 6
    {1, 1, 1, 1},  // 7
    {2, 1, 1, 1},  // 8
    {2, 2, 1, 1},  // 9
    {2, 2, 2, 2},  // 10 and above
};
constexpr int32_t LAST_UPGRADE_LEVEL = 10;
constexpr int32_t CENTRE_BARREL_LEVEL = 20;

}  // namespace

WeaponGatling::WeaponGatling() {
  type = 3;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponGatling::BulletPlace> WeaponGatling::shotPattern(int32_t level, int32_t count) {
  // s flips every shot; t sways over four shots: -1, 0, 1, 0.
  const int32_t s = 2 * (count % 2) - 1;
  // Count 3 gives 3 - 1 = 2, which is folded back to 0 so that the sway returns through the
  // middle.
  const int32_t t = count % 4 - 1 == 2 ? 0 : count % 4 - 1;
  const auto side = [](int32_t v) { return static_cast<float>(v); };
  // Even counts give s = -1, so front is 8 and rear 16; odd counts give 12 and 20.
  const float front = side(2 * s + 10), rear = side(2 * s + 18);
  if (level < 0) return {};
  if (level == 0) return {{0, 10, side(-10 * s)}};
  if (level == 1) return {{0, 10, front}, {0, 10, -front}};
  if (level == 2) return {{0, 10, side(-2 * t)}, {0, 10, front}, {0, 10, -front}};
  // Lower levels have returned by now, so the index stays within 0 to 7: level 6 reads row 3, and
  // level 15 is capped to 10 and reads row 7.
  const int* k = FOUR_BARREL_CLASSES[std::min(level, LAST_UPGRADE_LEVEL) - 3];
  std::vector<BulletPlace> shot = {{k[0], 10, front}, {k[1], 10, -front}, {k[2], -15, rear}, {k[3], -15, -rear}};
  if (level >= CENTRE_BARREL_LEVEL) shot.push_back({2, 10, side(-2 * t)});
  return shot;
}

BulletFast* WeaponGatling::makeBullet(int bulletLevel) {
  if (bulletLevel == 2) return new BulletGatlingLevel2();
  if (bulletLevel == 1) return new BulletGatlingLevel1();
  return new BulletGatling();
}

void WeaponGatling::local_fire(Vector3 at, float fireAngle) {
  const auto launch = [fireAngle](BulletFast* bullet, PlayerInfo* owner, Vector3 start, const BulletPlace&) {
    BulletFast::launch(bullet, owner, start, fireAngle, BULLET_SPEED);
  };
  // A false result ends the call with the counter unchanged, so the next shot uses the same
  // offsets.
  if (!gun_shot::fire(*this, shotPattern(powerLevel, shotCount), at, fireAngle, -8.0f, makeBullet, launch)) return;
  shotCount += 1;
  GameField* gc = GameField::current();
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The offset rises by 0.1 a level, to 0.5 at level 5; passing it as both bounds leaves no random
  // spread.
  const float pitch = mapRange(0.0f, 0.5f, 0.0f, 5.0f, static_cast<float>(powerLevel));
  if (Sound* sound = findSound("gatlingSound")) playSoundRandomPitch(sound, at, pitch, pitch);
  if (!gc || !gc->flareLayer || !findSkin("flareSmall:0")) return;
  BasicLink::append(FlareSprite::createBySize(at.x, at.y, at.z, 0xFF0080FF, 2.0f, 12.0), gc->flareLayer);
}

void WeaponGatling::serializeState(Packet* packet) {
  Weapon::serializeState(packet);
  packet->doInt(shotCount);
}
