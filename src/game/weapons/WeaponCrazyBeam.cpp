#include "game/weapons/WeaponCrazyBeam.h"

#include <algorithm>

#include "engine/core/RemoteCall.h"
#include "game/weapons/OutletContinuous.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponCrazyBeam, WeaponContinuous, makeRegisteredObject<WeaponCrazyBeam>)

// Its own copy of the power-level call; level changes are sent as the weapon's.
OXA_REMOTE_CALL(WeaponCrazyBeamSetPowerLevelRPC, &WeaponCrazyBeam::local_setPowerLevel, CallKind::Replicated,
                arg::Int<"level">)

namespace {

// Always one outlet at the nose; damage and strength by level 0 to 9, 10 to 19, and 20 on.
constexpr float WIDTH = 0.3926991f;  // pi / 8
constexpr int32_t DAMAGE[] = {200, 240, 280, 320, 360, 400, 440, 480, 520, 560, 600, 650};
constexpr float STRENGTH[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f, 1.1f};

OutletContinuous* makeOutlet() { return new OutletCrazyBeam(); }

}  // namespace

WeaponCrazyBeam::WeaponCrazyBeam() {
  type = 9;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponContinuous::OutletRow> WeaponCrazyBeam::outletSet(int32_t level) {
  if (level < 0) return {};
  const int row = level >= 20 ? 11 : std::min(level, 10);
  return {{20, 0, 0, WIDTH, DAMAGE[row], STRENGTH[row]}};
}

void WeaponCrazyBeam::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  rebuildOutlets(outletSet(powerLevel), makeOutlet);
}
