#pragma once
// The superchick that the multiplicity fight begins with. After its entry, and after every
// random curve, it draws one angle from the shared generator and fires its turning cross of
// electric arcs (SuperchickArcCross), warned a second before. The fight is its stage timeline
// (STAGES in the source). The server decides; every peer runs the stage entries and the attacks,
// so the arcs get the same ids and angles everywhere.
#include <cstdint>

#include "game/bosses/superchick/BossSuperchick.h"
#include "game/core/StageTimeline.h"

class BossSuperchickB : public BossSuperchick {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 125000;
  static constexpr int32_t POINTS = 200000;
  // The stages, by the numbers that travel.
  enum : int32_t { BEFORE_ENTRY = 0, ENTERING = 1, AIMING = 2, FIRING_ARCS = 3, CURVING = 4 };
  // Attack kinds, as they travel.
  enum : int32_t { WARNING_CROSS = -1, ARC_CROSS = 0 };

  BossSuperchickB();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void local_onStateChange() override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossSuperchickB* boss);

  // The direction of an arm of the cross: where its warning lies and its arc starts.
  float armAngle(int arm) const;

  float spreadAngle = 0.0f;

 private:
  static const Stage<BossSuperchickB> STAGES[];

  // Every peer draws the angle, so the warnings and the arcs lie alike everywhere; the server
  // sends the warning.
  void aim();
  void fireArcs();

  StageTimeline<BossSuperchickB> stages;
};
