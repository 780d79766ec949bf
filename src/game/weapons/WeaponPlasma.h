#pragma once
// Weapon type 5: a continuous beam weapon of plasma outlets; the power level decides the
// outlets' places, cones, damage and strength.
#include <cstdint>
#include <vector>

#include "game/weapons/WeaponContinuous.h"

class WeaponPlasma : public WeaponContinuous {
  OXA_DECLARE_CLASS()
  static constexpr double FIRE_PERIOD = 0.2;
  static constexpr float HEAT_COST = 0.13f;

  WeaponPlasma();
  void local_setPowerLevel(int32_t level) override;

  // The outlets of a level in the order they are made; none below 0.
  static std::vector<OutletRow> outletSet(int32_t level);
};
