#pragma once
// The first crab (wave 19): four launch arms on an 18-second cycle. For 14 s each arm throws
// three chicks, one every 4 s, the arms a quarter second apart; then, its engine an octave
// higher, all four throw one fast chicken at once, and 4 s later the cycle begins again.
#include "game/bosses/crab/BossCrabVariant.h"

class BossCrabA : public BossCrabVariant<4> {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 50000;
  static constexpr int32_t POINTS = 80000;
  static const std::array<CrabArm, 4> ARMS;
  enum : int32_t { WAITING = 0, VOLLEYS = 1, FAST_THROWS = 2 };

  BossCrabA();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossCrabA* boss);

  const StageTimeline<BossCrabA>& timeline() const { return stages; }

 private:
  static const Stage<BossCrabA> STAGES[];
  void volleys();
  void fastThrows();
  StageTimeline<BossCrabA> stages;
};
