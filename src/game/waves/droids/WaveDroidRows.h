#pragma once
// Wave 94, "Droid Highway": thirty-two droids ride four straight lanes that scroll like conveyor
// belts, alternately to the right and to the left, wrapping round beyond the field's edges. The
// lanes hang from an invisible anchor that glides down from above the field onto a figure of
// eight and sways on it for the rest of the wave. The top lane mixes zappers with drones. Every
// droid counts; the wave is won once all are destroyed. No clean-sweep bonus.
#include <cstdint>

#include "game/session/Wave.h"

class WaveDroidRows : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int LANES = 4;
  static constexpr int DROIDS_PER_LANE = 8;
  // The anchor tilts a sixteenth of a radian with its motion and keeps circling its path.
  static constexpr int32_t ANCHOR_FACING = 4;
  static constexpr int32_t ANCHOR_LOOP = 2;
  // The anchor starts this fraction of the field's height above the centre (above the top).
  static constexpr float ANCHOR_START = 0.575f;
  // The figure of eight through (100, 0) and (-100, 0), one lap in 8 s, blended onto.
  static constexpr float SWAY_RADIUS = 100.0f;
  static constexpr int32_t SWAY_BLEND = 3;
  static constexpr float SWAY_BLEND_RATE = 0.125f;
  // The lanes: straight, a tenth of their length a second, 1.5 field widths long.
  static constexpr int32_t LANE_STYLE = 1;
  static constexpr float LANE_SCROLL = 0.1f;
  static constexpr float LANE_REACH = 0.75f;
  static constexpr float LANE_HANDLE = 100.0f;
  static constexpr float TOP_LANE_HEIGHT = 220.0f;
  static constexpr float LANE_SPREAD = 200.0f;

  WaveDroidRows();
  void local_startWave() override;
  void local_createWave() override;

  // Lane r runs to the right (+1) or to the left (-1).
  static float laneSign(int r) { return r % 2 == 0 ? 1.0f : -1.0f; }
  // Lane r's height above the anchor.
  static float laneHeight(int r) { return TOP_LANE_HEIGHT - LANE_SPREAD * float(r) / float(LANES - 1); }
  // The top lane alternates zappers (even places) and drones; the other lanes hold drones.
  static bool isZapper(int r, int c) { return r == 0 && c % 2 == 0; }
  // Droid c's place along its lane.
  static float placeOf(int c) { return float(c) / float(DROIDS_PER_LANE); }
};
