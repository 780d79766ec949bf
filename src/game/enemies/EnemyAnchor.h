#pragma once
// An invisible enemy without spheres that only follows its own mover sequence; waves make
// other enemies' movers relative to it so a whole formation moves with it. It counts as no
// enemy at all.
#include "game/enemies/Enemy.h"

class EnemyAnchor : public Enemy {
  OXA_DECLARE_CLASS()
  EnemyAnchor();
  void tick(double t, double dt) override;
};
