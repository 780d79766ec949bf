#pragma once
// Wave 16: thirty-two chickens fly in from both edges into a checkerboard of eight columns by
// four rows in the upper half of the field, and each then dances round a small square of its
// own, corner to corner, a step a second, for as long as it lives. A chicken whose column and
// row add up to an even number comes from the left and turns clockwise; its neighbours come
// from the right and turn the other way.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassic2x2A : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 4;
  static constexpr int CORNERS = 4;
  // The entry curve runs at half its length a second; its lifetime ends three quarters in,
  // under the blend into the first corner.
  static constexpr float ENTRY_RATE = 0.5f;
  static constexpr double ENTRY_LIFETIME = 1.5;
  // Each step: half a second's cosine ease to the corner, half a second's hold there.
  static constexpr int32_t STEP_BLEND_STYLE = 6;
  static constexpr float STEP_BLEND_RATE = 2.0f;
  static constexpr double STEP_SECONDS = 0.5;
  static constexpr double HOLD_SECONDS = 0.5;
  static constexpr float SQUARE_HALF_DIAGONAL = 25.0f;

  WaveClassic2x2A();
  void local_createWave() override;

  // The place of column i (0 at the left) and row j (0 at the top), in fixed units.
  static Vector3 placeOf(int i, int j);
  // -1: from the left, clockwise; +1: from the right, counter-clockwise.
  static int sideOf(int i, int j);
  // The body frame, 8 to 15 for those from the left, 16 to 23 for the others.
  static int32_t skinFrameOf(int i, int j);
  // Corner k (0 the upper left) of the place's square, in the order the chicken dances.
  static Vector3 cornerOf(int i, int j, int k);
  // Where the entry curve begins: a tenth of the half width beyond the chicken's edge.
  static Vector3 entryStart(int side, float fieldWidth);
};
