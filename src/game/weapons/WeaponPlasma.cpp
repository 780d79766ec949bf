#include "game/weapons/WeaponPlasma.h"

#include <algorithm>

#include "engine/core/RemoteCall.h"
#include "game/weapons/OutletContinuous.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponPlasma, WeaponContinuous, makeRegisteredObject<WeaponPlasma>)

// Its own copy of the power-level call; level changes are sent as the weapon's.
OXA_REMOTE_CALL(WeaponPlasmaSetPowerLevelRPC, &WeaponPlasma::local_setPowerLevel, CallKind::Replicated,
                arg::Int<"level">)

namespace {

// Always one outlet at the nose; damage and strength by level 0 to 9, 10 to 19, and 20 on.
constexpr float WIDTH = 0.3926991f;  // pi / 8
constexpr int32_t DAMAGE[] = {200, 400, 550, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1600};
constexpr float STRENGTH[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f, 1.25f};

OutletContinuous* makeOutlet() { return new OutletPlasma(); }

}  // namespace

WeaponPlasma::WeaponPlasma() {
  type = 5;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponContinuous::OutletRow> WeaponPlasma::outletSet(int32_t level) {
  if (level < 0) return {};
  const int row = level >= 20 ? 11 : std::min(level, 10);
  return {{20, 0, 0, WIDTH, DAMAGE[row], STRENGTH[row]}};
}

void WeaponPlasma::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  rebuildOutlets(outletSet(powerLevel), makeOutlet);
}
