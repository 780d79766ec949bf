#pragma once
// Wave 82, "Ultimate Extreme Square Dancing": on a field half as large again, 128 enemies at
// once in eight columns by four rows of small squares, chicken squares and chick squares
// alternating like a chessboard. Each square holds four dancers, one on every corner; they
// swoop in from above the top edge and then dance round it for good, a corner a second, the
// chickens clockwise round wide squares, the chicks the other way round narrow ones.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassic2x2C : public Wave {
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

  WaveClassic2x2C();
  void local_startWave() override;
  void local_createWave() override;

  // The centre of cell (i, j), column 0 at the left and row 0 at the top, on a field of half
  // size hw by hh.
  static Vector3 centreOf(int i, int j, float hw, float hh);
  // Chicks where column and row add up to an odd number, chickens elsewhere.
  static bool isChickCell(int i, int j) { return (i + j) % 2 == 1; }
  // +1: counter-clockwise (chicks); -1: clockwise (chickens).
  static int turnOf(int i, int j) { return isChickCell(i, j) ? 1 : -1; }
  // The half diagonal of the cell's square, in fixed units: 35 for chicks, 65 for chickens.
  static float radiusOf(int i, int j) { return 50.0f - 15.0f * float(turnOf(i, j)); }
  static int32_t skinFrameOf(int i, int j) { return j + 8 * i; }
  // The corner dancer k stands on at its step m, relative to the cell's centre.
  static Vector3 cornerOf(int i, int j, int k, int m);
  // Where the entry of a cell at the centre begins: twice its x, 1.15 half heights up.
  static Vector3 entryStart(Vector3 centre, float hh) { return {2.0f * centre.x, 1.15f * hh, 0.0f}; }
};
