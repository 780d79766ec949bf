#pragma once
// The king of crabs (wave 89, at zoom 1.5): four launch arms and two laser arms in a ten-stage,
// 42-second cycle. The launch arms throw in three phases, faster each time; between them the
// laser arms cross and fire two-second beams, and at the end of the cycle a four-second one.
#include "game/bosses/crab/BossCrabVariant.h"

class BossCrabC : public BossCrabVariant<6> {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 200000;
  static constexpr int32_t POINTS = 400000;
  static const std::array<CrabArm, 6> ARMS;

  BossCrabC();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossCrabC* boss);

  const StageTimeline<BossCrabC>& timeline() const { return stages; }

 private:
  static const Stage<BossCrabC> STAGES[];
  void pose(int i, float a0, float a1, float rate);
  void beam(int i, float seconds);
  void launch(int i, float rate, int32_t cargo, float delay);
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();
  void step6();
  void step7();
  void step8();
  void step9();
  void step10();
  StageTimeline<BossCrabC> stages;
};
