#pragma once
// Wave 43, "Extreme Square Dancing": the square dance of wave 16 with two dancers on every
// square. Each of the eight columns by four rows, measured in fractions of the visible field,
// holds a pair that comes in from above the top edge: an egg shell with a chick inside and a
// chicken, dancing on opposite corners of the same square and turning the same way, clockwise
// where column and row add up to an even number. A broken shell drops a coin and frees its
// chick, which then flies random curves across the field.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassic2x2B : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 4;
  static constexpr int CORNERS = 4;
  static constexpr float SHELL_SCALE = 0.5f;
  // The entry curve runs its whole length in a second; its lifetime ends half way, under the
  // blend into the first corner.
  static constexpr float ENTRY_RATE = 1.0f;
  static constexpr double ENTRY_LIFETIME = 0.5;
  // Each step: half a second's cosine ease to the corner, half a second's hold there.
  static constexpr int32_t STEP_BLEND_STYLE = 6;
  static constexpr float STEP_BLEND_RATE = 2.0f;
  static constexpr double STEP_SECONDS = 0.5;
  static constexpr double HOLD_SECONDS = 0.5;
  static constexpr float SQUARE_HALF_DIAGONAL = 25.0f;
  static constexpr float CURVE_SPEED = 100.0f;
  static constexpr float CURVE_TANGENT = 200.0f;
  static constexpr int32_t SKIN_FRAME_BASE = 20;

  WaveClassic2x2B();
  void local_createWave() override;

  // The place of column i (0 at the left) and row j (0 at the top) on a field of the size.
  static Vector3 placeOf(int i, int j, float width, float height);
  // -1: clockwise; +1: counter-clockwise.
  static int sideOf(int i, int j);
  static int32_t skinFrameOf(int i, int j) { return i + j + SKIN_FRAME_BASE; }
  // Corner m of the place's square in the order dancer k (0 the shell, 1 the chicken) dances
  // it: the shell from the upper left, the chicken from the lower right.
  static Vector3 cornerOf(int i, int j, int k, int m, float width, float height);
  // Where the entry curve begins: twice the place's x, 0.15 of the half height above the top.
  static Vector3 entryStart(Vector3 place, float height);
};
