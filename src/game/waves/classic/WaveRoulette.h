#pragma once
// Wave 51, "Viruvor Roulette": a wheel of ten pockets, each holding four chickens (wave 112:
// an astronaut or a chicken by turns) and walled off by five optional barriers, turns slowly
// round a centre that sways along a flat figure of eight through the middle of the field.
// Inside the wheel a bomb, the ball, circles fast the other way; three of them come one after
// another, each a second after the one before it is gone. The safe-zone ring marks the centre.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveRoulette : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int POCKETS = 10;
  static constexpr int BALLS = 3;
  // The centre's figure of eight: a lap in 8 s, for ever.
  static constexpr float SWAY_RATE = 0.125f;
  static constexpr float SWAY_HALF_WIDTH = 100.0f;
  // The wheel turns one way, the ball the other, much faster.
  static constexpr float WHEEL_SPIN = 0.5f;
  static constexpr float BALL_SPIN = -3.0f;
  static constexpr float BALL_RADIUS = 130.0f;
  // What a ball hands to the shockwave a player's shot makes of it.
  static constexpr float BALL_BLAST = 200.0f;
  // A ball comes a second after its holder's turn begins.
  static constexpr double BALL_DELAY = 1.0;
  static constexpr double BALL_INTERVAL = 3.0;
  // Everything flies in from beyond the edge onto its place in 4 s.
  static constexpr int32_t ENTRY_BLEND = 6;
  static constexpr float ENTRY_BLEND_RATE = 0.25f;
  // The pockets' and the ball's entry points lie this far out, in half field widths.
  static constexpr float ENTRY_REACH = 1.5f;

  enum class Kind { Chicken, Astronaut, BarrierB, BarrierE, BarrierD };
  // One object of a pocket: its kind, where it stands (radius and angle in the wheel's frame)
  // and its roll there.
  struct Place {
    Kind kind;
    float radius, angle, roll;
  };

  WaveRoulette();
  void local_startWave() override;
  void local_createWave() override;

  // The angle of pocket i's middle.
  static float pocketAngle(int i);
  // Pocket i's enemies in creation order, by variant (any but 0 builds the later contents).
  static int enemiesOf(int i, int32_t variant, Place out[4]);
  // Pocket i's five barriers in creation order.
  static void barriersOf(int i, Place out[5]);
  // The chickens' body frames by pocket: 0 and 32 by turns; the later form's one frame.
  static int32_t chickenFrameOf(int i, int32_t variant) { return variant == 0 ? 32 * (i % 2) : 4; }
  static Vector3 polar(float radius, float angle);
};
