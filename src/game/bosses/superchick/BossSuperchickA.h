#pragma once
// The superchick of the first planet's boss wave. After its entry it always fires the warned
// downward beam first; afterwards, between random curves, it picks by where it is: from the
// upper half the beam one time in three and a rain of ten eggs otherwise, from the lower half
// a charge and five volleys of bolts. The fight is its stage timeline (STAGES in the source),
// each attack in a file of its own. The server decides; every peer runs the stage entries and
// the attacks, so the shots get the same ids everywhere.
#include <cstdint>

#include "game/bosses/superchick/BossSuperchick.h"
#include "game/core/StageTimeline.h"

class BossSuperchickA : public BossSuperchick {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 60000;
  static constexpr int32_t POINTS = 25000;
  static constexpr int32_t VOLLEYS = 5;
  static constexpr int32_t EGGS = 10;
  // The stages, by the numbers that travel.
  enum : int32_t {
    BETWEEN_ROUNDS = 0,  // also before the entry
    ENTERING = 1,
    CURVING = 2,
    WARNING_OF_BEAM = 3,
    FIRING_BEAM = 4,
    CHARGING = 5,
    FIRING_VOLLEYS = 6,
    RAINING_EGGS = 7,
  };
  // Attack kinds, as they travel.
  enum : int32_t { WARNING = 0, TAPER_BEAM = 1, CHARGE = 2, BOLT_VOLLEY = 3, EGG = 4 };

  BossSuperchickA();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void local_onStateChange() override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossSuperchickA* boss);

  // The stage after a random curve: from the upper half (y above 0) the beam when the draw
  // is 0 in 3, else the eggs; from the lower half, and on the centre line, the charge.
  static int32_t nextAttackState(float y, uint32_t draw);

  int32_t attackCounter = 0;

 private:
  static const Stage<BossSuperchickA> STAGES[];

  // The server's pick after a curve, from the shared draw.
  int32_t pickAttack();
  // The stages' entries: each sends its attack from the server, to every peer.
  void warnOfBeam();
  void fireBeam();
  void charge();
  void fireVolley();
  void dropEgg();
  void serverAttack(int32_t kind);
  // The next round of a repeated attack, or after the last the curve again.
  void nextRound(int32_t stage, int32_t rounds, double interval);

  StageTimeline<BossSuperchickA> stages;
};
