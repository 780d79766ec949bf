#pragma once
// Waves 61, 64 and 67, "Invader Fly-by": sixteen flights of invaders cross the field from above
// the top edge to below the bottom one, each on its own S-shaped curve at its own speed, let
// out one at once and then one every 1 to 2 s by a queue; a flight that reaches the end of its
// curve leaves the game with whoever is still in it. A flight is one invader, a wedge of three
// or a wedge of six by the form; every flight's draws are the same in every form.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveInvaderFlyBy : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int FLIGHTS = 16;
  static constexpr int32_t KIND = 5;
  // Speeds of 50 to 200 units a second.
  static constexpr float SPEED_MIN = 50.0f;
  static constexpr float SPEED_RANGE = 150.0f;
  // Start and end across, in half widths within [-0.9, 0.9), at least 0.4 apart.
  static constexpr float OFFSET_RANGE = 1.8f;
  static constexpr double OFFSET_LOW = 0.8999999761581421;
  static constexpr float LEAST_SWERVE = 0.4f;
  // The queue: the first flight at once, each next after a random pause in this span.
  static constexpr double PAUSE_MIN = 1.0;
  static constexpr double PAUSE_MAX = 2.0;
  static constexpr int SLOTS = 6;

  WaveInvaderFlyBy();
  void local_startWave() override;
  void local_createWave() override;

  // The subtitle naming the form (0: the form keeps the one it has).
  static int32_t subtitleOf(int32_t variant);
  // Invaders in a flight: one, then a wedge of three, then of six.
  static int flightSizeOf(int32_t variant) { return variant <= 0 ? 1 : variant == 1 ? 3 : SLOTS; }
  // Slot m of a flight, relative to its leader at the front of the downward flight.
  static Vector3 slotOf(int m);
};
