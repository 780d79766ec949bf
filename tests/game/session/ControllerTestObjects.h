#pragma once
// The smallest enemy the controller's rules need: it counts itself every frame while it
// lives (primary or not), dies on the server in the tick after its hit points reach 0, and
// can hold a new enemy as it dies, as a UFO holds its cargo.
#include <cstdint>

#include "game/core/GameObject.h"

namespace controllertest {

class TestEnemy : public GameObject {
  OXA_DECLARE_CLASS()
  void tick(double t, double dt) override;

  // Server code: a registered enemy under the parent (or held by the controller when the
  // parent is null), post-replicated on every peer.
  static TestEnemy* spawn(OxaBase* parent, bool primary);

  bool bPrimary = true;  // set by the server before the spawn; clients take the default
  int32_t hitPoints = 1;  // the server's; clients learn of the death by its deletion
  bool bDropsCargo = false;
  // The last cargo held by a dying enemy (the enemy itself is gone by then).
  static TestEnemy* lastCargo;
};

}  // namespace controllertest
