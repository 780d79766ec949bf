#pragma once
// Wave 80, "Attack Formations": eight columns of four places hang from an anchor that sways on
// a loop. Each place lets in three enemies one after the other, a chick, then a chicken, then
// a metal ricochet chicken, each swooping in from high above, fanned out wide, dipping under
// its place and rising into it. Every 29 s each column drops to the bottom edge, where the
// ships fly, and climbs back; the columns make their first dive 3 s apart in a shuffled order.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassicAttack : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int PLACES = 4;
  // A chick, a chicken, a ricochet chicken per place.
  static constexpr int PER_PLACE = 3;
  // The main anchor's sway: a lap of its loop in 8 s.
  static constexpr float SWAY_RATE = 0.125f;
  // The whole entry in 4 s, slowing toward the place.
  static constexpr float ENTRY_RATE = 0.25f;
  static constexpr int32_t ENTRY_EASING = 2;
  // A column's cycle after its first wait: rest, dive, return, long wait.
  static constexpr double DIVE_SPACING = 3.0;
  static constexpr double REST_SECONDS = 1.0;
  static constexpr double DIVE_SECONDS = 2.0;
  static constexpr double RETURN_SECONDS = 2.0;
  static constexpr double LONG_WAIT = 24.0;
  static constexpr double CYCLE_SECONDS = REST_SECONDS + DIVE_SECONDS + RETURN_SECONDS + LONG_WAIT;
  static constexpr int32_t MOVE_BLEND_STYLE = 6;
  // Each column's turn in the dives, by column.
  static constexpr int32_t DIVE_ORDER[COLUMNS] = {5, 2, 0, 4, 7, 3, 1, 6};

  WaveClassicAttack();
  void local_createWave() override;

  // Column i's x relative to the main anchor (0 at the left).
  static float columnX(int i);
  // Place k's height in its column (0 the highest).
  static float placeY(int k);
  // How long column i holds its place before its first rest and dive.
  static double firstWaitOf(int i) { return double(DIVE_ORDER[i] + 1) * DIVE_SPACING; }
  // The seconds from the script to column i's first dive.
  static double firstDiveOf(int i) { return firstWaitOf(i) + REST_SECONDS; }
  // Where the entry of the place (x, y) of a column begins, in the column's frame, on a field
  // of the half height.
  static Vector3 entryStart(float x, float y, float hh);
};
