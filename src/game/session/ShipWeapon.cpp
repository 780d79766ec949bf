#include "game/session/ShipWeapon.h"

namespace {

// The weapon types by number: every type has its class.
constexpr const char* CLASS_NAMES[ShipWeapon::TYPE_COUNT] = {
    "WeaponIon",   "WeaponNeutron", "WeaponLaser",      "WeaponGatling", "WeaponLightning",
    "WeaponPlasma", "WeaponFork",   "WeaponMachineGun", "WeaponSwarm",   "WeaponCrazyBeam",
};

}  // namespace

const char* ShipWeapon::className(int32_t type) { return type >= 0 && type < TYPE_COUNT ? CLASS_NAMES[type] : nullptr; }
