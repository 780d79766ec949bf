#pragma once
// Waves 90 and 95, "Supply Droids": ten trains cross the field, one every 4 s from alternate
// sides (the first from the right). A train is a drone at its head and food bubbles behind it,
// 3 to 9 members at 80 units a second, 40 apart with a gap of 80 behind the head; in variant 1
// a second drone closes the train and the path changes lane at a random place. Once as many
// members of a train are destroyed as it has droids (one, or two), the rest of it bursts;
// members that reach the far side leave without dying. The ship remarks on the wave in a
// local game, at the start and, in wave 90, at the end. The clean sweep is offered.
#include <cstdint>

#include "game/session/Wave.h"

class WaveDroidHorizontal : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int TRAINS = 10;
  static constexpr double TRAIN_INTERVAL = 4.0;
  // A train is 3 to 9 strong.
  static constexpr uint32_t SIZE_RANGE = 7;
  static constexpr int32_t SMALLEST = 3;
  static constexpr float SPEED = 80.0f;
  static constexpr int32_t PATH_STYLE = 2;
  // The handle of the straight path and of the lane change.
  static constexpr float STRAIGHT_HANDLE = 200.0f;
  static constexpr float LANE_HANDLE = 100.0f;

  WaveDroidHorizontal();
  void local_startWave() override;
  void local_createWave() override;
  void local_endWave() override;

  // The droids a train of the variant has, and the members destroyed before it bursts.
  static int32_t droidsOf(int32_t variant) { return variant + 1; }
  // Member j of n is a droid: the head, and the tail where a train has more than one droid.
  static bool isDroid(int j, int n, int32_t droids) { return j == 0 || (droids > 1 && j == n - 1); }
  // How long member j of n waits below the field before it flies: half a second a place, one
  // half more behind the head and another before a tail droid.
  static double waitOf(int j, int n, int32_t droids);
};
