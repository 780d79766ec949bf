#pragma once
// Wave 69, "The Alien Mothership": 85 blocks drawn as the invaders are, laid out on a grid of 15
// columns by 8 rows, ride one invisible anchor group that drops in from above the screen onto a
// closed zig-zag path scrolling once every 20 s, so the ship sweeps from side to side as it steps
// down and climbs back. Each block is shielded by the blocks of the row beneath it; the players
// eat the ship away from below. The wave is over once every block (and what they fired) is gone.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveBossInvader : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int32_t COLUMNS = 15;
  static constexpr int32_t ROWS = 8;
  static constexpr int32_t BLOCKS = 85;
  // One full cycle of the path every 20 seconds.
  static constexpr float PATH_SCROLL = 0.05f;
  // The ship's picture, rows top to bottom: 0 is an empty cell, v a block of tile v - 1.
  static const int8_t LAYOUT[ROWS][COLUMNS];

  WaveBossInvader();

  void local_startWave() override;
  void local_createWave() override;

  // The tile of the cell (column i, row j), or -1 for an empty cell or one off the grid.
  static int32_t tileAt(int32_t i, int32_t j);
  // The cell's place relative to the anchor: 36-unit steps from (-252, 126) to (252, -126).
  static Vector3 cellOffset(int32_t i, int32_t j);
};
