#pragma once
// Wave 56, "Bubble Bath": one formation glides down from above the field and then circles an
// oval in its upper half, a lap every 16 s. In its middle a large bubble holds an astronaut;
// round it, on a wheel of radius 170 turning slowly, eight smaller bubbles each hold a
// chicken, and round each chicken five chicks whirl the other way. The bubbles never pop by
// themselves within a wave (their first pop is 999 s away) and shots cannot burst them: each
// goes when the creature it holds is gone.
//
// The formation is a tree of plain groups: the root (in the enemy layer) carries the motion,
// the wheel turns on it, a cluster per chicken sits on the wheel and an orbit turns on each
// cluster. The bubbles hang in the root and the clusters without joining them.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveBubbleBath : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CLUSTERS = 8;
  static constexpr int CHICKS_PER_CLUSTER = 5;
  static constexpr float WHEEL_RADIUS = 170.0f;
  static constexpr float ORBIT_RADIUS = 70.0f;
  // Radians a second, positive counter-clockwise: the wheel slowly, the orbits fast against it.
  static constexpr float WHEEL_SPIN = 0.5f;
  static constexpr float ORBIT_SPIN = -2.5f;
  // The root's oval: a lap in 16 s, 200 wide round (0, H/4), entered within 2 s.
  static constexpr float LOOP_RATE = 0.0625f;
  static constexpr float LOOP_HALF_WIDTH = 100.0f;
  static constexpr int32_t ENTRY_BLEND_STYLE = 3;
  static constexpr float ENTRY_BLEND_RATE = 0.5f;
  static constexpr int32_t CHICKEN_FRAME = 16;
  // The bubbles: the astronaut's and the chickens' radii, and a timetable beyond any wave.
  static constexpr float CENTRE_BUBBLE_RADIUS = 75.0f;
  static constexpr float CLUSTER_BUBBLE_RADIUS = 50.0f;
  static constexpr double FIRST_POP = 999.0;
  static constexpr double SHOWN = 999.0;
  static constexpr double POPPED = 1.0;

  WaveBubbleBath();
  void local_createWave() override;

  // Cluster i's place on the wheel and chick j's on its orbit, from single-precision shares of
  // a full turn.
  static Vector3 clusterPlace(int i);
  static Vector3 chickPlace(int j);
};
