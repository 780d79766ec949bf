#pragma once
// Weapon type 9: a continuous beam weapon of crazy-beam outlets; the power level decides the
// outlets' places, cones, damage and strength.
#include <cstdint>
#include <vector>

#include "game/weapons/WeaponContinuous.h"

class WeaponCrazyBeam : public WeaponContinuous {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.1;
  static constexpr float HEAT_COST = 0.055f;

  WeaponCrazyBeam();
  void local_setPowerLevel(int32_t level) override;

  // The outlets of a level in the order they are made; none below 0.
  static std::vector<OutletRow> outletSet(int32_t level);
};
