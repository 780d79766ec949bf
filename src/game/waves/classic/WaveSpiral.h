#pragma once
// Wave 6: one long train of birds, every eighth a chicken and the rest chicks, enters one
// every quarter second high on the left and winds inward along one shared spiral of half-turns
// that alternate below and above the field's middle line, then drops out through the bottom
// edge, where the survivors leave the game. A safe zone is marked at the centre at the start.
#include "game/session/Wave.h"

class WaveSpiral : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int MEMBERS = 65;
  static constexpr int CHICKEN_EVERY = 8;
  // The spiral's points on the middle line, alternately left and right.
  static constexpr int TURN_POINTS = 11;
  static constexpr double RELEASE_INTERVAL = 0.25;
  // The trip over the whole spiral takes 20 s.
  static constexpr float TRIP_RATE = 0.05f;

  WaveSpiral();
  void local_startWave() override;
  void local_createWave() override;
};
