#pragma once
// Wave 86, "Rolling Ball o' Chicks": a ball runs a figure eight near the top of the field for
// ever, and round it four rings turn, each at its own speed, the inner ones slowest: three
// astronauts, eight zapping saucers, twenty-four chickens and seventy-two chicks. Every enemy
// flies in from beyond the screen's edge, never from below the centre line, and glides onto
// its place in its ring. The chickens come in two batches of twelve and the chicks in three of
// twenty-four, each batch only once the one before it in its ring is gone.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"
#include "game/session/Wave.h"

class Enemy;

class WaveRollingBall : public Wave {
  OXA_DECLARE_CLASS()
  // Enemy types, one per ring.
  static constexpr int32_t ASTRONAUT = 0;
  static constexpr int32_t ZAPPER = 1;
  static constexpr int32_t CHICKEN = 2;
  static constexpr int32_t CHICK = 3;
  static constexpr int RINGS = 4;
  struct Ring {
    int batches;
    int perBatch;
    float radius;
    // Radians a second, counter-clockwise.
    float spin;
  };
  // By ring (its enemy type); each ring's first release comes its index in seconds after its
  // batch is let in.
  static constexpr Ring RING[RINGS] = {{1, 3, 80.0f, 0.25f}, {1, 8, 180.0f, 0.5f}, {2, 12, 250.0f, 1.0f},
                                       {3, 24, 300.0f, 1.5f}};
  static constexpr double RELEASE_INTERVAL = 0.25;
  // The ball's figure eight: a lap in 4 s at 0.375 of the field's height above the centre.
  static constexpr float BALL_RATE = 0.25f;
  static constexpr float BALL_HEIGHT = 0.375f;
  static constexpr float BALL_REACH = 100.0f;
  // How far beyond the field the entries begin, per unit of the wave's zoom.
  static constexpr float ENTRY_MARGIN = 128.0f;
  // A quarter of the entry a second, cut after 2 s under the 2 s blend onto the ring.
  static constexpr float ENTRY_RATE = 0.25f;
  static constexpr double ENTRY_LIFETIME = 2.0;
  static constexpr int32_t PLACE_BLEND_STYLE = 6;
  static constexpr float PLACE_BLEND_RATE = 0.5f;

  WaveRollingBall();
  void local_createWave() override;

  // One enemy of the type, made and constructed with its facing, in no layer or group yet.
  // Any other type is the program's fault.
  Enemy* helper_createEnemy(int32_t type);

  // The direction of enemy e of a batch of n.
  static float angleOf(int e, int n);
  // Where an entry at the angle begins: on the edge of the rectangle, mirrored into its upper
  // half when the ray from the centre points downward.
  static Vector3 entryPoint(const EdgeRect& entryRect, float angle);
  // The field grown by the margin on every side.
  static EdgeRect entryRectOf(const EdgeRect& field, float zoom);
};
