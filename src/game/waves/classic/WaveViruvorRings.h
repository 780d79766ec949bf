#pragma once
// Wave 7 (and, zoomed out, wave 113): six arcs of chickens hanging from above the top of the
// field, each wider and reaching lower than the one before. The chickens stream in one after
// another from above the upper-left corner (even arcs) or the upper-right (odd arcs), glide
// into their places and keep sliding along their arc, neighbouring arcs in opposite ways. In
// wave 113 every chicken is wrapped in a bubble, shown 2 s and popped 2 s in turn, the first
// pop drawn from the shared generator within 4 s (one draw per chicken, in their order).
//
// How many chickens an arc holds follows the play field's height; the field is the logical
// screen times the zoom, the same on every peer whatever its window, so every peer builds the
// same chickens under the same ids.
#include <cstdint>

#include "game/session/Wave.h"

class WaveViruvorRings : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ARCS = 6;
  static constexpr float CHICKEN_SPACING = 100.0f;  // along the arc
  static constexpr int ARC_POINTS = 4;
  // The second use's bubbles.
  static constexpr float BUBBLE_RADIUS = 40.0f;
  static constexpr float BUBBLE_FIRST_POP_MOST = 4.0f;
  static constexpr double BUBBLE_SHOWN = 2.0;
  static constexpr double BUBBLE_POPPED = 2.0;

  // One arc on a field of some height: it hangs from the point (0, height).
  struct Arc {
    float direction;  // +1 runs from the left end to the right, -1 the other way
    float radius;
    float width;      // the angle it spans
    float length;     // along the circle
    float handle;     // of its path's points
    int chickens;
  };

  WaveViruvorRings();
  void local_startWave() override;
  void local_createWave() override;

  static Arc arcOf(int k, float height);
  // The chickens of all arcs on a field of that height.
  static int chickenCount(float height);
};
