#pragma once
// Waves 53 and 85, "Electrifying Descent": ten rows of chickens, one every two seconds, sink
// straight through the field from above the top edge and are removed without dying below the
// bottom. Always-on electric fences join each row's first three columns, and, with a chance of
// 0.9 per column, each chicken to the one of its column in the row before, so the rows form a
// grid that the ships must not cross; a fence dies with either of its chickens. The second use
// (variant 1) plays zoomed out with five armoured chickens a row.
#include <cstdint>

#include "game/session/Wave.h"

class EnemyGroup;
class Fence;
class GameObject;

class WaveFenceGrid : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ROWS = 10;
  static constexpr int TABLE = 32;  // columns the script's tables hold
  static constexpr double ROW_INTERVAL = 2.0;
  static constexpr float SINK_SPEED = 100.0f;
  // The rows start this much of the field's height above the centre (give or take a twelfth)
  // and sink to as far below it.
  static constexpr float ENTRY_HEIGHT = 0.8f;
  static constexpr float ROW_SPAN = 0.9f;  // of the field's width, split into the cells
  static constexpr float COLUMN_CHANCE = 0.9f;
  static constexpr float ROW_INSET = 35.0f;
  static constexpr float COLUMN_INSET_VARIANT1 = 50.0f;
  static constexpr double FENCE_ON = 999.0;  // the whole wave
  static constexpr double FENCE_OFF = 1.0;
  static constexpr int32_t SKIN_FRAME = 24;  // row r wears frame 24 + r

  WaveFenceGrid();
  void local_startWave() override;
  void local_createWave() override;

  static int columnsOf(int32_t variant) { return variant == 0 ? 3 : 5; }
  // The rows narrow toward the end: the last has two chickens.
  static int chickensInRow(int32_t variant, int r) {
    const int n = ROWS + 1 - r;
    return n < columnsOf(variant) ? n : columnsOf(variant);
  }
  static float cellWidth(int32_t variant, float fieldWidth) { return ROW_SPAN * fieldWidth / float(columnsOf(variant)); }
  static float columnInset(int32_t variant) { return variant == 0 ? ROW_INSET : COLUMN_INSET_VARIANT1; }
  // A fence of the row between two chickens, or none when either is missing (a fence with a
  // null end would have nothing to stretch between).
  static Fence* fenceBetween(EnemyGroup* row, GameObject* a, GameObject* b, float inset);
};
