/*
 * Keeps the weapon's laser outlets as children and replaces them all on each power-level call,
 * from a table of outlet classes by level. Firing runs the base step first, then the server side
 * of each laser outlet, then one recoil for the ship. The fire call itself makes nothing but
 * sound, so its angle is not used.
 */
#include "game/weapons/WeaponLaser.h"

#include <algorithm>

#include "engine/core/ChildIterator.h"
#include "engine/core/Easing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/core/Spawn.h"
#include "game/session/PlayerObject.h"
#include "game/core/GameResources.h"
#include "game/weapons/OutletLaser.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponLaser, Weapon, makeRegisteredObject<WeaponLaser>)

// Its own copies of the fire and power-level calls; both are sent as the weapon's.
OXA_REMOTE_CALL(WeaponLaserFireRPC, &WeaponLaser::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)
OXA_REMOTE_CALL(WeaponLaserSetPowerLevelRPC, &WeaponLaser::local_setPowerLevel, CallKind::Replicated, arg::Int<"level">)

namespace {

constexpr float PI_128 = 0.02454369f;
constexpr float PI_64 = 0.04908739f;
// Class 0 is a real outlet class, so an absent pair needs a value outside 0 to 3.
constexpr int NONE = -1;

// The outlet classes of the outer pair, the side pair and the centre by level; the set stops
// changing at 10 and changes once more at 20.
struct LevelRow {
  int outer, side, centre;
};
constexpr LevelRow LEVEL_ROWS[] = {
    {NONE, NONE, 0},  // 0
    {NONE, NONE, 1},  // 1
    {NONE, NONE, 2},  // 2
    {NONE, NONE, 3},  // 3
    {NONE, 0, 3},     // 4
    {NONE, 1, 3},     // 5
    {NONE, 2, 3},     // 6
    {NONE, 3, 3},     // 7
    {0, 3, 3},        // 8
    {1, 3, 3},        // 9
    {2, 3, 3},        // 10 to 19
};
constexpr LevelRow TOP_ROW = {3, 3, 3};  // 20 and above
constexpr int32_t LAST_ROW_LEVEL = 10;
constexpr int32_t TOP_LEVEL = 20;

}  // namespace

WeaponLaser::WeaponLaser() {
  type = 2;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponLaser::OutletPlace> WeaponLaser::outletSet(int32_t level) {
  if (level < 0) return {};
  // Level 4 gives {NONE, 0, 3}, a class 0 side pair and a class 3 centre. Levels 11 to 19 reuse
  // row 10; without the cap they would read past the table.
  const LevelRow row = level >= TOP_LEVEL ? TOP_ROW : LEVEL_ROWS[std::min(level, LAST_ROW_LEVEL)];
  std::vector<OutletPlace> set;
  if (row.outer != NONE) {
    set.push_back({row.outer, -10, -20, -PI_64});
    set.push_back({row.outer, -10, 20, PI_64});
  }
  if (row.side != NONE) {
    set.push_back({row.side, 5, -10, -PI_128});
    set.push_back({row.side, 5, 10, PI_128});
  }
  // No row has NONE for the centre, so it is added without a test.
  set.push_back({row.centre, 12, 0, 0});
  return set;
}

OutletLaser* WeaponLaser::makeOutlet(int outletLevel) {
  switch (outletLevel) {
    case 1: return new OutletLaserLevel1();
    case 2: return new OutletLaserLevel2();
    case 3: return new OutletLaserLevel3();
    default: return new OutletLaser();
  }
}

float WeaponLaser::soundPitchOffset(int32_t level) {
  return mapRange(-0.25f, 0.25f, 0.0f, 10.0f, static_cast<float>(level));
}

void WeaponLaser::local_setPowerLevel(int32_t level) {
  // The base call has to come first: the set below is built from powerLevel, not from the
  // argument.
  Weapon::local_setPowerLevel(level);
  // Clearing after the spawns would remove the new outlets as well.
  netDestroyChildren(this);
  PlayerInfo* owner = ownerRecord();
  for (const OutletPlace& p : outletSet(powerLevel))
    ::spawn(makeOutlet(p.outletLevel), this,
            [&](OutletLaser* outlet) { OutletLaser::launch(outlet, owner, Vector3(p.x, p.y, 0.0f), p.angleOffset); });
}

void WeaponLaser::fireFromOwner() {
  Weapon::fireFromOwner();
  for (ChildIterator it(this); !it.bEnd; it.advance())
    if (auto* outlet = dynamic_cast<OutletLaser*>(static_cast<OxaBase*>(it.current))) outlet->server_onFire(true);
  if (PlayerObject* ship = ownerShip()) PlayerObject::recoil(ship, -8.0f, 4.0f);
}

void WeaponLaser::local_fire(Vector3 at, float) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Level 4 gives -0.25 + 0.4 * 0.5 = -0.05; passing it as both bounds fixes the pitch.
  const float p = soundPitchOffset(powerLevel);
  if (Sound* sound = findSound("laserWeaponSound")) playSoundRandomPitch(sound, at, p, p);
}
