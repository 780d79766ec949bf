#pragma once
// The superchick of the first planet's boss wave. After its entry it always fires the warned
// downward beam first; afterwards, between random curves, it picks by where it is: from the
// upper half the beam one time in three and a rain of ten eggs otherwise, from the lower half
// a charge and five volleys of bolts. The server decides; every peer runs the state entries
// and the attacks, so the shots get the same ids everywhere.
#include <cstdint>

#include "game/bosses/superchick/BossSuperchick.h"

class BossSuperchickA : public BossSuperchick {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 60000;
  static constexpr int32_t POINTS = 25000;
  static constexpr int32_t VOLLEYS = 5;
  static constexpr int32_t EGGS = 10;
  static constexpr int32_t LAST_STATE = 7;
  // Attack kinds.
  enum : int32_t { WARNING = 0, TAPER_BEAM = 1, CHARGE = 2, BOLT_VOLLEY = 3, EGG = 4 };

  BossSuperchickA();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void local_onStateChange() override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossSuperchickA* boss);

  // The state after a random curve: from the upper half (y above 0) the beam when the draw
  // is 0 in 3, else the eggs; from the lower half, and on the centre line, the charge.
  static int32_t nextAttackState(float y, uint32_t draw);

  int32_t attackCounter = 0;

 private:
  void showWarning(Vector3 at);
  void showCharge();
};
