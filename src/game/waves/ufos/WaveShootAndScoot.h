#pragma once
// Waves 44 and 83, "Shoot and Scoot": beaming UFOs are let in one after another, each from a
// random side edge to a random hovering point on its own side of the field (up to a fifth of the
// half width past the middle). There each shows its warning line straight down for a second,
// fires its beam for a second and flies back out the way it came, to be removed without points.
// Variant 0 sends twelve, one every 3 s; any other sixteen, one every 1.5 s (variant 1 on the
// wider field). Positions follow the field's size, the speeds do not.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class NetRandom;

class WaveShootAndScoot : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int UFOS = 12;
  static constexpr int MORE_UFOS = 4;  // in any variant but the first
  static constexpr double RELEASE_INTERVAL = 3.0;
  static constexpr double FAST_RELEASE_INTERVAL = 1.5;
  static constexpr double FIRST_RELEASE = 0.0;
  static constexpr float SPEED_MIN = 100.0f;
  static constexpr float SPEED_RANGE = 100.0f;
  // How far out of the field, in half widths, a UFO starts and is removed.
  static constexpr float OUTSIDE = 1.1f;
  // Of the half height: the lowest hovering height and the range above it.
  static constexpr float HOVER_LOW = -0.5f;
  static constexpr float HOVER_HEIGHTS = 1.3f;
  // Of the half width, on the entry side: the hovering point's nearest to its edge and the
  // range towards (and past) the middle.
  static constexpr float HOVER_NEAR = -0.7f;
  static constexpr float HOVER_SPAN = 0.9f;
  static constexpr double WARN_SECONDS = 1.0;
  static constexpr double FIRE_SECONDS = 1.0;
  // Slowing into the hovering point, speeding up on the way out.
  static constexpr int32_t EASE_OUT = 2;
  static constexpr int32_t EASE_IN = 1;

  // One UFO's flight: its speed both ways, its side (+1 enters beyond the left edge, -1 the
  // right), where it starts and leaves, and its hovering point.
  struct Flight {
    float speed = 0.0f;
    float side = 0.0f;
    Vector3 start;
    Vector3 hover;
  };

  WaveShootAndScoot();
  void local_startWave() override;
  void local_createWave() override;

  static int ufosOf(int32_t variant) { return UFOS + (variant != 0 ? MORE_UFOS : 0); }
  static double intervalOf(int32_t variant) { return variant == 0 ? RELEASE_INTERVAL : FAST_RELEASE_INTERVAL; }
  // The draws made before a UFO is made (speed, side), then those after it (height, hovering
  // x), on a field of half size hw by hh.
  static Flight drawApproach(NetRandom& random);
  static void drawHover(NetRandom& random, Flight& flight, float hw, float hh);
};
