#pragma once
// Wave 105: the three drifting formations of wave 5 on a field half as large again, crowded.
// Each has a zapping saucer at its centre, one of three at a time, and round it a ring of up to
// ten chickens turning counter-clockwise, three groups of ten one after the other. A swarm of
// chicks, one group of 32 at a time, turns the other way on a wider ring and moves on from
// formation to formation, five seconds on each. Chickens and saucers come in from above the
// upper-left corner, the top centre and the upper-right corner, a formation each; the chicks
// from above the top centre.
#include <cstdint>

#include "game/session/Wave.h"

class WaveViruvorsNChicks2 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int FORMATIONS = 3;
  static constexpr int CHICK_GROUPS = 3;
  static constexpr int CHICKS_PER_GROUP = 32;
  static constexpr int CHICKEN_GROUPS = 3;  // per formation, one after the other
  static constexpr int CHICKENS_PER_GROUP = 10;
  static constexpr int SAUCERS = 3;  // per formation, one after the other
  static constexpr float CHICKEN_RING_RADIUS = 100.0f;
  static constexpr float CHICK_RING_RADIUS = 150.0f;
  // Path lengths a second: a turn every four seconds, the chicks' ring the other way round.
  static constexpr float RING_RATE = 0.25f;
  static constexpr double CHICK_STAY = 5.0;  // seconds on each formation's ring
  static constexpr float CHICK_BLEND_RATE = 0.25f;  // four seconds over to the next ring

  WaveViruvorsNChicks2();
  void local_startWave() override;
  void local_createWave() override;

  // Where formation j's chickens and saucers come in, as a fraction of the half width: -1, 0, 1.
  static float entryOf(int j) { return -1.0f + float(j); }
  // The body frame of chicken k of group q of formation j (the skin wraps it).
  static int32_t chickenFrame(int j, int q, int k) { return -(4 * j + 2 * q + k); }
  // The places on the rings: ten chick slots a tenth apart (chicks ten apart share one), and a
  // tenth of a turn between the chickens of a group.
  static float chickSlot(int i) { return 0.1f * float(i); }
  static float chickenSlot(int k) { return -0.1f * float(k); }
};
