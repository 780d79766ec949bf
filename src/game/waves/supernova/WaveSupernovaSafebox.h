#pragma once
// Wave 78, the supernova chapter's alien container: at the supernova waves' view (angle 0,
// zoom 3) one safebox glides from beyond the right edge to beyond the left in eight seconds,
// its two heights drawn apart so its path slants, while ten large rocks stream in from the
// right at the fastest supernova speed, 0.7 s apart. A box the players let through leaves
// without dying and frees nothing.
#include <cstdint>

#include "game/session/Wave.h"

class WaveSupernovaSafebox : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CHUNKS = 10;
  static constexpr float CHUNK_SPEED = 1000.0f;
  static constexpr double CHUNK_INTERVAL = 0.7;
  static constexpr int32_t CROSSING_BLEND_STYLE = 1;
  static constexpr float CROSSING_BLEND_RATE = 0.125f;
  static constexpr double CROSSING_SECONDS = 8.0;
  // The box's heights are drawn within this share of the half height either side.
  static constexpr float HEIGHT_SPAN = 0.35f;

  WaveSupernovaSafebox();
  void local_startWave() override;
  void local_createWave() override;

  // Where the box starts (side +1, beyond the right edge) and ends (-1): 1.21 half widths out.
  static float edgeX(int side, float width);
};
