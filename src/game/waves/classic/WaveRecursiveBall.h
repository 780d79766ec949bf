#pragma once
// Waves 23 and 81, "Bundle o' Chicks": one ball of enemies nested four levels deep glides in
// from above the top edge and then circles a closed loop in the upper field, a lap every 16 s.
// Each level is a group that spins about its own centre and carries the next level on a ring
// round it, the rings turning against each other: at the middle a bomb (a space-suited chicken
// in the later form), round it four zapper UFOs (five barriers), round each of those three
// chickens (four bomber UFOs), and round each of those three chicks. Nothing leaves by itself;
// the wave is won once every required enemy is shot, and the clean sweep is offered.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveRecursiveBall : public Wave {
  OXA_DECLARE_CLASS()
  // The rings' radii at zoom 1, outermost first.
  static constexpr float RING_RADIUS = 150.0f;
  static constexpr float INNER_RING_RADIUS = 75.0f;
  static constexpr float CHICK_RING_RADIUS = 45.0f;
  static constexpr int CHICKS_PER_RING = 3;
  // Radians a second of the three hubs, outermost first.
  static constexpr float HUB_SPIN = 0.5f;
  static constexpr float INNER_HUB_SPIN = -1.0f;
  static constexpr float CHICK_HUB_SPIN = 1.5f;
  // The loop: a lap in 16 s, entered from the start point within 2 s.
  static constexpr float LOOP_RATE = 0.0625f;
  static constexpr float LOOP_HALF_WIDTH = 100.0f;
  static constexpr int32_t ENTRY_BLEND_STYLE = 3;
  static constexpr float ENTRY_BLEND_RATE = 0.5f;
  static constexpr float BOMB_BLAST_RADIUS = 300.0f;
  static constexpr float BARRIER_ARC = 0.785398f;

  WaveRecursiveBall();
  void local_startWave() override;
  void local_createWave() override;

  // The outer ring's and each inner ring's count: one more of each after the first use.
  static int ringsOf(int32_t variant) { return variant != 0 ? 5 : 4; }
  static int innerRingsOf(int32_t variant) { return variant != 0 ? 4 : 3; }
  // Slot index of count round a ring: the share rounded to single precision, times a full turn.
  static float ringAngle(int index, int count);
};
