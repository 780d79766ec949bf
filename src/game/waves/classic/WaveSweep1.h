#pragma once
// Waves 14 and 84: sixty-four chickens in eight timed queues sweep the field without end along
// sixteen shared curved paths: arcs across it from side to side, below and above the middle,
// and arcs up it left and right of the centre. Each chicken runs a cycle of four sweeps (its
// own crossing and rising arcs forwards, then its partner queue's backwards, in the other
// half), waiting a second beyond the edge after each, and keeps cycling until it is shot. The
// second use (variant 1) plays zoomed out with armoured chickens on quicker sweeps.
#include <cstdint>

#include "game/session/Wave.h"

class WaveSweep1 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int LEVELS = 8;  // paths of each kind, and queues
  static constexpr int CHICKENS_PER_QUEUE = 8;
  // Queue q starts q eighths of a second after the script, then one chicken every quarter.
  static constexpr double QUEUE_STAGGER = 0.125;
  static constexpr double RELEASE_INTERVAL = 0.25;
  static constexpr double EDGE_WAIT = 1.0;
  // Progress per second of one sweep: 2.857 s in the first use, 2 s in the second.
  static constexpr float SWEEP_RATE = 0.35f;
  static constexpr float SWEEP_RATE_VARIANT1 = 0.5f;

  // Where the arcs of level k lie, as fractions of the half-height: the ends and the middle.
  struct Level {
    float side;  // -1 below (or left of) the centre, +1 above (or right)
    float g;     // 0 to 1 across the four levels of a side
    float end;
    float middle;
  };

  WaveSweep1();
  void local_startWave() override;
  void local_createWave() override;

  static Level levelOf(int k, float halfHeight);
  // The queue whose paths a queue sweeps back along: four places away.
  static int partnerOf(int q) { return q < LEVELS / 2 ? q + LEVELS / 2 : q - LEVELS / 2; }
  static float sweepRateOf(int32_t variant) { return variant == 0 ? SWEEP_RATE : SWEEP_RATE_VARIANT1; }
  // One cycle: four sweeps and four waits.
  static double cycleSecondsOf(int32_t variant) { return 4.0 / double(sweepRateOf(variant)) + 4.0 * EDGE_WAIT; }
};
