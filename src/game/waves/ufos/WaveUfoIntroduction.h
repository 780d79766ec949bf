#pragma once
// Wave 21, "Technological Advances": twelve zapping UFOs are let in one after another, each from
// the left or the right edge at a random height. Each glides in to a random turning point, zaps
// once there, holds a second and speeds back out the way it came, where it is removed without
// points. One that is shot down leaves its falling wreck and its pilot chick, which the wave
// waits for. In a local game the ship remarks on the chickens' progress.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class NetRandom;

class WaveUfoIntroduction : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int UFOS = 12;
  // The first at once, each further one 2 to 3 s after the one before.
  static constexpr double FIRST_RELEASE = 0.0;
  static constexpr double RELEASE_MIN = 2.0;
  static constexpr double RELEASE_MAX = 3.0;
  static constexpr float SPEED_MIN = 100.0f;
  static constexpr float SPEED_RANGE = 100.0f;
  // How far out of the field, in half widths, a UFO starts and is removed.
  static constexpr float OUTSIDE = 1.1f;
  static constexpr double HOLD_SECONDS = 1.0;
  static constexpr int32_t ZAP = 0;
  // Slowing into the turning point, speeding up on the way out.
  static constexpr int32_t EASE_OUT = 2;
  static constexpr int32_t EASE_IN = 1;

  // One UFO's flight from its four draws: its speed both ways, where it enters (beyond the left
  // edge for side +1, the right for -1) and leaves, and its turning point.
  struct Flight {
    float speed;
    Vector3 start;
    Vector3 turn;
  };

  WaveUfoIntroduction();
  void local_createWave() override;

  // The next UFO's draws, in their order (speed, side, height, turning point), on a field of
  // half size hw by hh.
  static Flight drawFlight(NetRandom& random, float hw, float hh);
};
