#pragma once
// The special weapon every ship carries: a press of the missile control sends off a super
// missile, or a super mine when the game's alternative-super option is on.
#include "game/weapons/SpecialWeapon.h"

class MissileLauncher : public SpecialWeapon {
  OXA_DECLARE_CLASS()
  // The game option (an unlockable copied at the game's start) that swaps missiles for mines.
  static constexpr int OPTION_ALTERNATIVE_SUPER = 5;

  void local_launch(Vector3 at, float angle) override;
};
