#pragma once
// Waves 60, 63 and 66, "Retro Rodevizi": thirty invaders in six columns and five rows ride one
// invisible formation that marches a serpentine (200 across, 50 down, 200 back, 50 down ...)
// for 125 s and then drops out of the bottom of the field, taking whoever is left with it. The
// march is the formation's alone, on a shared path that scrolls; the invaders step it on their
// grid. The first form keeps every invader in its slot; the later ones give each row its own
// look, and every invader in turn dives out of the bottom, comes back in from above the top and
// settles into its slot again, over and over, twice as fast in the third form as in the
// second. Nothing is drawn from the replicated generator.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveRodevizi : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 6;
  static constexpr int ROWS = 5;
  // The march: a scroll of the path from 0 to 1 in 1 / MARCH_SCROLL s along SWEEPS sweeps of
  // SWEEP_WIDTH units joined by steps of STEP_DOWN units.
  static constexpr float MARCH_SCROLL = 0.008f;
  static constexpr int SWEEPS = 8;
  static constexpr float SWEEP_WIDTH = 200.0f;
  static constexpr float STEP_DOWN = 50.0f;
  static constexpr int32_t PATH_STRAIGHT = 1;
  static constexpr int32_t BLEND_LINEAR = 1;
  // The formation's drop below the bottom edge once the march is over.
  static constexpr double DROP_SECONDS = 1.0;
  // A dive's turn above the top edge before it comes back.
  static constexpr double WRAP_SECONDS = 0.1;

  WaveRodevizi();
  void local_createWave() override;

  // The 16 corners of the serpentine, from its start at the height y0.
  static Vector3 marchPoint(int n, float y0);
  // The march mover's life: the scroll's own length, in seconds.
  static double marchSeconds() { return 1.0 / static_cast<double>(MARCH_SCROLL); }
  // Invader (i, j)'s slot in the formation.
  static Vector3 slotOf(int i, int j);
  // Its kind: all alike in the first form, a look by row in the others.
  static int32_t kindOf(int32_t variant, int j) { return variant == 0 ? 0 : 4 - j; }
  // How long a dive (and a return) takes; 0: no dives.
  static double diveSecondsOf(int32_t variant) { return variant <= 0 ? 0.0 : variant == 1 ? 4.0 : 2.0; }
  // How long invader (i, j) holds its slot before each dive.
  static double holdSecondsOf(int i, int j) { return 3.0 + i + 6.0 * j; }
};
