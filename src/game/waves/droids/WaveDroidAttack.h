#pragma once
// Wave 92, "Security Droid Patrol": twelve security droids released one every 3 s, each from a
// random side (the bottom too, behind the ships). A droid flies straight in from beyond the
// edge, braking into a random point in the upper field, fires once, holds a quarter second and
// speeds back out the way it came, where it leaves without dying. A danger ring flashes near
// the bottom centre at the start. Variant 0, which the campaign does not play, sends every
// droid in from the top and lets it hover anywhere in the middle half of the height. The clean
// sweep is offered.
#include <cstdint>

#include "game/session/Wave.h"

class WaveDroidAttack : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int DROIDS = 12;
  static constexpr double RELEASE_INTERVAL = 3.0;
  // A droid's speed is 100 to 200 units a second.
  static constexpr float SPEED_RANGE = 100.0f;
  static constexpr float SLOWEST = 100.0f;
  // How long a droid holds still once it has fired.
  static constexpr double FIRE_HOLD = 0.25;
  // The ring: a fifth of the field's height above the bottom edge, at the centre.
  static constexpr float RING_HEIGHT = -0.4f;
  static constexpr float RING_RADIUS = 100.0f;
  // How far out the entry points lie, of the half width and half height.
  static constexpr float SIDE_OUT = 1.21f;
  static constexpr float TOP_OUT = 1.265f;
  enum Side { RIGHT = 0, TOP = 1, LEFT = 2, BOTTOM = 3 };

  WaveDroidAttack();
  void local_startWave() override;
  void local_createWave() override;

  struct Point {
    float x, y;
  };
  // Where a droid that hovers at (x, y) comes in from and goes back to, beyond the edge of the
  // side, on the field of half width hw and half height hh: straight out from the hover point.
  static Point entryOf(int side, float x, float y, float hw, float hh);
};
