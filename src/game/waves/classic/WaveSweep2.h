#pragma once
// Waves 52 and 116: sixty-four enemies in eight timed queues lap eight nested loops without
// end. Each loop comes in above the top edge, swoops down one side, sweeps along the bottom
// across the centre line, climbs the other side and leaves at the top where it came in; the
// enemies run it lap after lap until they are shot. The first use fills the loops with
// chickens running clockwise; the second mirrors them, plays zoomed out and fills them with
// chicks and zapper saucers at half the lap rate.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveSweep2 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int LOOPS = 8;  // loops, and queues
  static constexpr int ENEMIES_PER_QUEUE = 8;
  static constexpr int POINTS = 5;
  // Queue q starts q eighths of a second after the script, then one enemy every quarter.
  static constexpr double QUEUE_STAGGER = 0.125;
  static constexpr double RELEASE_INTERVAL = 0.25;
  // Progress per second of a lap: 4 s in the first use, 8 s in the second.
  static constexpr float LAP_RATE = 0.25f;
  static constexpr float LAP_RATE_VARIANT1 = 0.125f;
  // Where the loops come in and leave: this much of the half-height above the centre.
  static constexpr float ENTRY_HEIGHT = 1.15f;

  // A point of a loop and its handle.
  struct LoopPoint {
    Vector3 at;
    Vector3 handle;
  };

  WaveSweep2();
  void local_startWave() override;
  void local_createWave() override;

  // Point i (0 to 4) of loop k on a field of the half sizes, at the zoom (the handles' scale),
  // run clockwise for direction +1 and mirrored for -1.
  static LoopPoint loopPoint(int k, int i, float hw, float hh, float zoom, float direction);
  static float directionOf(int32_t variant) { return variant == 0 ? 1.0f : -1.0f; }
  static float lapRateOf(int32_t variant) { return variant == 0 ? LAP_RATE : LAP_RATE_VARIANT1; }
  // In the second use every fourth place, counted across the queues, holds a saucer.
  static bool isSaucer(int32_t variant, int q, int j) { return variant != 0 && (j + q) % 4 == 0; }
};
