#pragma once
// The mother-hen egg of wave 29: it glides in from beyond the right edge over 4 s, then keeps
// flying curves to random points of the right half of the field, its yolk inside its shell of
// 102 chips of 500 hit points. It fights until the yolk dies, which ends it.
#include "game/bosses/motherhen/BossMotherRuz4.h"

class BossMotherRuz4A : public BossMotherRuz4 {
  OXA_DECLARE_CLASS()
  static constexpr float SCALE = 2.0f;
  static constexpr int32_t CHIP_HIT_POINTS = 500;

  void local_construct() override;
};
