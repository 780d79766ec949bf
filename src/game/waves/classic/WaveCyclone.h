#pragma once
// Waves 57 and 103, "Egg Cyclone": eighty egg shells in eight trains of ten. Each train drops
// in from above the top edge, falls to one side, whirls once round a loop and climbs back out
// to where it came from, rests there out of sight for 5 s and comes round again, for as long as
// any shell of it is left. The trains set off 0.75 s apart, a shell every 0.25 s, each on its
// own whirl: the first small and entering near the side, the last wide and entering at the
// centre, with smaller shells. Wave 57 turns clockwise from the left in 4 s laps; wave 103 is
// its mirror image in 8 s laps, and every shell holds a chick, a chicken or a ricochet chicken
// that roams the field once its shell is shot. No clean sweep is offered.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveCyclone : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int TRAINS = 8;
  static constexpr int SHELLS_PER_TRAIN = 10;
  static constexpr int WHIRL_POINTS = 5;
  // A train's queue lets its first shell out this long after the trains before it started,
  // then one shell each interval.
  static constexpr double TRAIN_SPACING = 0.75;
  static constexpr double SHELL_SPACING = 0.25;
  static constexpr double REST_SECONDS = 5.0;
  // Where a whirl begins and ends, in half heights above the centre.
  static constexpr float ENTRY_HEIGHT = 1.15f;
  // Shells of train m start from 0.9 - 0.4 m / 7 and grow by up to this draw.
  static constexpr float SCALE_RANGE = 0.1f;
  // The occupants' roaming curves once free, within these shares of the half field.
  static constexpr float ROAM_SPEED = 100.0f;
  static constexpr float ROAM_HANDLE = 200.0f;
  static constexpr int32_t CHICKEN_FRAME = 12;
  static constexpr int32_t RICOCHET_FRAME = 0;

  enum class Occupant { None, Chick, Chicken, Ricochet };

  // One train's path: its points in order and the handle at each.
  struct Whirl {
    Vector3 point[WHIRL_POINTS];
    Vector3 handle[WHIRL_POINTS];
  };

  WaveCyclone();
  void local_createWave() override;

  // +1 for the first form, -1 (the mirror image) for any other.
  static float mirrorOf(int32_t variant) { return variant == 0 ? 1.0f : -1.0f; }
  // The share of a lap flown each second: a lap in 4 s, or in 8 s after the first form.
  static float lapRateOf(int32_t variant) { return variant == 0 ? 0.25f : 0.125f; }
  // The whirl of train n on a field of half width hw and half height hh.
  static Whirl whirlOf(int n, float mirror, float hw, float hh);
  // The smallest scale of train m's shells.
  static float baseScaleOf(int m);
  // What shell k of a train holds: only the second form fills them, three chicks, three
  // chickens and four ricochet chickens.
  static Occupant occupantOf(int k, int32_t variant);
};
