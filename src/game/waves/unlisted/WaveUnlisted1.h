#pragma once
// A wave outside the campaign, made only by its class id: two formations released one after
// the other, first four columns, then five. A column is a zapping UFO near the top of the field
// and a barrier below it, joined by an electric fence that is on for one second in five, the
// fences of a formation switching on for the first time half a second apart. Each column
// slides left and right along the centre line on its own random course. The second formation
// comes only once the first has nothing left: its UFOs, fences and barriers all gone. No
// banner title.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveUnlisted1 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int FORMATIONS = 2;
  // One formation in play at a time.
  static constexpr int32_t FORMATIONS_IN_PLAY = 1;
  static constexpr int32_t FACING_NONE = 0;
  static constexpr int32_t UFO_FACING = 2;
  static constexpr int32_t LOOP_EVERY_MOVER = 1;
  // The columns' course: 100 units a second to targets along the centre line.
  static constexpr float CURVE_SPEED = 100.0f;
  static constexpr float CURVE_TANGENT = 200.0f;
  static constexpr float TARGET_REACH = 0.8f;
  // UFO and barrier start beyond the top and the bottom edge and glide in within a second.
  static constexpr float OUTSIDE = 1.15f;
  static constexpr float UFO_HEIGHT = 0.8f;
  static constexpr int32_t GLIDE_BLEND = 3;
  static constexpr float GLIDE_RATE = 1.0f;
  // The barrier rests at a drawn share in [-0.8, 0) of the half height below its column.
  static constexpr float BARRIER_DEPTH = 0.8f;
  static constexpr float FENCE_INSET = 35.0f;
  static constexpr double FENCE_ON = 1.0;
  static constexpr double FENCE_OFF = 4.0;

  void local_startWave() override;
  void local_createWave() override;

  static int columnsOf(int formation) { return formation == 0 ? 4 : 5; }
  // Column i's fence first switches on this long after its formation comes out.
  static double firstOnOf(int i) { return 2.0 + 0.5 * i; }
  // The barrier's resting share of the half height for a draw in [0, 0.8).
  static float barrierShareOf(float draw) { return draw - BARRIER_DEPTH; }
};
