#pragma once
// Waves 62, 65 and 68, "Invader Crossing": twelve lines of invaders cross the field sideways,
// a line every 3 s, its invaders half a second apart on one random path: in from beyond a side
// edge at one height, across to a random column, where it swings to a second height, and out
// beyond the other side, in 8 s whatever the path's length, then out of the game. The first
// form's lines are 1 to 3 long and all come from the right; the later ones are up to 6 and 9
// long and come from both sides in turn ("Look both ways!").
#include <cstdint>

#include "game/session/Wave.h"

class WaveInvaderCrossing : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int LINES = 12;
  static constexpr double LINE_SPACING = 3.0;
  static constexpr double INVADER_SPACING = 0.5;
  // The share of the path flown each second: a crossing in 8 s.
  static constexpr float CROSSING_RATE = 0.125f;
  static constexpr int32_t PATH_MIXED = 2;
  // Every handle points along the travel by this much.
  static constexpr float HANDLE = 100.0f;

  WaveInvaderCrossing();
  void local_startWave() override;
  void local_createWave() override;

  // The longest line a form draws (its lines are 1 to this long).
  static int32_t longestLineOf(int32_t variant) { return 3 * (variant + 1); }
  // Line L's kind: 6, 0, 1, 2, 3, then again.
  static int32_t kindOf(int line) { return ((line % 5) + 6) % 7; }
  // -1: the line comes in at the right edge and leaves at the left; +1 the reverse.
  static float directionOf(int32_t variant, int line) { return variant > 0 && line % 2 ? 1.0f : -1.0f; }
};
