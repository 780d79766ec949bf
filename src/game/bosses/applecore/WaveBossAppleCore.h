#pragma once
// Wave 79, "Shoot the Core!": the apple core sits in the middle of eight rings of barriers that
// turn about it, neighbouring rings opposite ways; the outer rings are short arcs on the side
// facing the players, the innermost a full circle. The whole structure glides in from the right
// over ten seconds and settles near the right edge, the field zoomed out to twice its size.
// The barriers are optional: shooting the core ends the fight and the barriers left vanish,
// so only a player who clears every barrier first earns the clean sweep.
#include <cstdint>

#include "game/session/Wave.h"

class WaveBossAppleCore : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int32_t RINGS = 8;
  // The barrier kinds by their place in a ring, the cycle starting afresh in every ring.
  enum Kind : int32_t { BARRIER_E, BARRIER_D, BARRIER_C, BARRIER_APPLECORE };
  static constexpr int32_t CYCLE_LENGTH = 6;
  static constexpr Kind CYCLE[CYCLE_LENGTH] = {BARRIER_E, BARRIER_D, BARRIER_C, BARRIER_APPLECORE, BARRIER_C, BARRIER_D};
  // Even rings scroll forward a tenth of their length a second, odd ones back.
  static constexpr float RING_SCROLL = 0.1f;
  static constexpr int32_t RING_POINTS = 8;
  // The anchor settles this many logical units (times the zoom) inside the right edge.
  static constexpr float EDGE_INSET = 50.0f;
  static constexpr int32_t GLIDE_EASING = 3;
  static constexpr float GLIDE_RATE = 0.1f;
  // One barrier for each 100 logical units (times the zoom) of a ring's arc.
  static constexpr float BARRIER_SPACING = 100.0f;

  // One ring about the core: its radius, the angles its arc starts at and spans, the length
  // of its points' tangents and its number of barriers.
  struct Ring {
    float radius, start, span, tangent;
    int32_t barriers;
  };

  WaveBossAppleCore();

  void local_startWave() override;
  void local_createWave() override;

  // Ring r (0 outermost to 7) for a field of half width hw at the zoom.
  static Ring ring(int32_t r, float hw, float zoom);
  static Kind kindAt(int32_t j) { return CYCLE[j % CYCLE_LENGTH]; }
};
