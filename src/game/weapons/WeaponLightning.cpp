#include "game/weapons/WeaponLightning.h"

#include "engine/core/RemoteCall.h"
#include "game/weapons/OutletContinuous.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WeaponLightning, WeaponContinuous, makeRegisteredObject<WeaponLightning>)

// Its own copy of the power-level call; level changes are sent as the weapon's.
OXA_REMOTE_CALL(WeaponLightningSetPowerLevelRPC, &WeaponLightning::local_setPowerLevel, CallKind::Replicated,
                arg::Int<"level">)

namespace {

constexpr float WIDTH = 0.1963495f;    // pi / 16
constexpr float SPREAD = 0.09817477f;  // pi / 32

// One outlet at the nose up to level 5, a pair from 6, three from 20; damage and strength of
// each outlet by level 0 to 9, 10 to 19 and 20 on.
constexpr int32_t DAMAGE[] = {40, 90, 150, 220, 300, 390, 245, 300, 360, 425, 495, 500};
constexpr float STRENGTH[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f};

OutletContinuous* makeOutlet() { return new OutletLightning(); }

}  // namespace

WeaponLightning::WeaponLightning() {
  type = 4;
  firePeriod = FIRE_PERIOD;
  heatCost = HEAT_COST;
}

std::vector<WeaponContinuous::OutletRow> WeaponLightning::outletSet(int32_t level) {
  if (level < 0) return {};
  const int row = level >= 20 ? 11 : level > 10 ? 10 : level;
  const int32_t d = DAMAGE[row];
  const float s = STRENGTH[row];
  if (level <= 5) return {{20, 0, 0, WIDTH, d, s}};
  if (level < 20) return {{10, -10, -SPREAD, WIDTH, d, s}, {10, 10, SPREAD, WIDTH, d, s}};
  return {{20, 0, 0, WIDTH, d, s}, {-15, -18, -SPREAD, WIDTH, d, s}, {-15, 18, SPREAD, WIDTH, d, s}};
}

void WeaponLightning::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  rebuildOutlets(outletSet(powerLevel), makeOutlet);
}
