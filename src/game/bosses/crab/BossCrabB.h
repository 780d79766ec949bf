#pragma once
// The second crab (wave 49): four laser arms firing in patterns on a 19-second cycle of nine
// stages: both pairs posed, the upper pair's beams then the lower pair's, a sweep of each upper
// arm in turn with a long beam, the pairs posed again, and the two pairs' beams once more.
#include "game/bosses/crab/BossCrabVariant.h"

class BossCrabB : public BossCrabVariant<4> {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 175000;
  static constexpr int32_t POINTS = 100000;
  static const std::array<CrabArm, 4> ARMS;

  BossCrabB();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossCrabB* boss);

  const StageTimeline<BossCrabB>& timeline() const { return stages; }

 private:
  static const Stage<BossCrabB> STAGES[];
  void pose(int i, float a0, float a1, float a2, float rate);
  void beam(int i, float seconds);
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();
  void step6();
  void step7();
  void step8();
  void step9();
  StageTimeline<BossCrabB> stages;
};
