#pragma once
// Waves 15 and 104, "Caught in the Crossfire": twenty rows, released one after another every
// one to two seconds, each a line of chickens strung together by always-on electric fences
// between neighbours. Every chicken falls from its own column above the top edge and swings on
// an S-curve into the column of the next chicken of its row (the last into the first's), each
// at its own speed, so the fences sweep and tilt as the row falls; a fence breaks with either
// of its chickens. Chickens that get through wait three seconds below the field and leave
// without dying. Variant 0: two chickens and one fence a row; any other: three armoured
// chickens and two fences, on the wider field of variant 1.
#include <cstdint>

#include "game/session/Wave.h"

class WaveDescendingFencePairs : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ROWS = 20;
  static constexpr int MAX_ROW = 32;
  // Neighbouring columns lie this much of the half width apart at least.
  static constexpr float COLUMN_GAP = 0.4f;
  static constexpr float COLUMN_RANGE = 1.8f;  // columns within +-0.9 of the half width
  static constexpr float FENCE_INSET = 35.0f;
  static constexpr double FENCE_ON = 999.0;  // the whole wave
  static constexpr double FENCE_OFF = 1.0;
  static constexpr double HOLD_BELOW = 3.0;
  static constexpr int32_t SKIN_FRAME = 24;

  WaveDescendingFencePairs();
  void local_startWave() override;
  void local_createWave() override;

  static int chickensInRow(int32_t variant) { return variant == 0 ? 2 : 3; }
  // The column after `previous`, drawn again while the two lie closer than the gap.
  static float nextColumn(float previous);
};
