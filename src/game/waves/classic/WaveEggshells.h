#pragma once
// Wave 26, "Eggshell Fields": thirty egg shells drift across the field one a second, all in one
// direction drawn once (downward, at most 45 degrees off straight down in the upright view),
// each at its own speed from its own point on a line across that direction, 50 units (times
// the zoom) outside the visible edge. A shell holds a chick, a chicken or a zapping UFO by its
// size (bigger shells are faster); breaking it lets the passenger out to fly random curves and
// drops a floating coin of the shell's size class. A shell that drifts out takes its passenger
// with it.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"
#include "game/session/Wave.h"

class WaveEggshells : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int SHELLS = 30;
  static constexpr double RELEASE_INTERVAL = 1.0;
  // Outside the visible field the shells start, at zoom 1.
  static constexpr float MARGIN = 50.0f;
  // The passengers' random curves once free.
  static constexpr float CURVE_SPEED = 100.0f;
  static constexpr float CURVE_TANGENT = 200.0f;

  // What a shell of one kind is: its size class (the coin it drops), its scale and speed as a
  // least value and a range drawn on top of it, and its passenger.
  enum class Passenger { Chick, Chicken, Zapper };
  struct Kind {
    int32_t sizeClass;
    float scale, scaleRange;
    float speed, speedRange;
    Passenger passenger;
    int32_t facing;
  };
  static const Kind KINDS[3];
  static constexpr int32_t CHICKEN_SKIN_VARIANT = 8;

  WaveEggshells();
  void local_createWave() override;

  // The kind of a draw r1 in [0, 1): the integer part of 3 r1 squared, at most 2.
  static int kindOf(float r1);
  // The drift heading of the wave's first draw u0 in [0, pi/2), about the view's downward.
  static float driftOf(float u0, float viewAngle);
  // Where a shell starts from its point s on the line across the drift: moved back against the
  // drift to the border of the grown field when it lies inside it, else left where it is.
  static Vector3 startOf(Vector3 s, float drift, const EdgeRect& grown);
  static bool isInside(Vector3 s, const EdgeRect& grown);
};
