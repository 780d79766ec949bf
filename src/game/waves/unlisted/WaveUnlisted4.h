#pragma once
// A wave outside the campaign, made only by its class id: a classic block of 32 chickens, eight
// columns of four, swoops in from beyond the top edge into the upper half of the field, each
// chicken dipping below its place and rising into it. The block then sways along a figure of
// eight round the centre, a lap every 8 s, and tilts a little with the sway. A master anchor
// carries the sway; one anchor per column rides it at a fixed offset and turns with it, and
// each chicken's entry is relative to its column's anchor, so it sways along while it still
// flies in. No banner title; the script itself draws nothing.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveUnlisted4 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 4;
  // The master's figure of eight: one closed path of two points, a lap every 8 s.
  static constexpr float SWAY_REACH = 100.0f;
  static constexpr float SWAY_RATE = 0.125f;
  // The master tilts by a sixteenth of its heading's cosine; the columns take its rotation.
  static constexpr int32_t MASTER_FACING = 4;
  static constexpr int32_t LOOP_EVERY_MOVER = 1;
  // The entry: 4 s along a path whose ends both have vertical handles of this length.
  static constexpr float ENTRY_RATE = 0.25f;
  static constexpr float ENTRY_HANDLE = 300.0f;

  void local_startWave() override;
  void local_createWave() override;

  // Column c's offset from the master and row r's height in the block.
  static float columnX(int c) { return float(c) / 7.0f * 500.0f - 250.0f; }
  static float rowY(int r) { return 220.0f - float(r) / 3.0f * 200.0f; }
  static int32_t skinFrameOf(int c, int r) { return r + 8 * c; }
  // Where the chicken of column c and row r starts, relative to its column's anchor, in a
  // field of half height hh: twice its column's offset further out, above the top edge.
  static Vector3 entryStartOf(int c, int r, float hh);
};
