#pragma once
// Wave 11, "Barriers to Success": three curved walls of barrier blocks fly in one block at a
// time from beyond the top edge and settle across the lower half of the field, and a single
// chicken follows them in and flies random curves behind the walls. The chicken is the only
// enemy that must die: the blocks are optional and vanish two seconds after it is gone, which
// withholds the clean sweep.
#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveBarrierIntroduction : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int RINGS = 3;
  static constexpr double RELEASE_INTERVAL = 0.3;
  // A block's flight from the start to its place takes two seconds.
  static constexpr float FLIGHT_RATE = 0.5f;
  static constexpr float HANDLE = 200.0f;
  static constexpr float START_HEIGHT = 1.15f;  // of the half height, above the middle

  WaveBarrierIntroduction();
  void local_createWave() override;

  static int blocksOf(int ring) { return 10 - ring; }
  // The angle of block i of a ring on its arc, in single precision: ring 1 is laid from its
  // right end to its left, rings 0 and 2 from left to right.
  static float blockAngle(int ring, int i);
  // The arc's radius about (0, 2h) for a field of half height h.
  static float ringRadius(int ring, float h) { return 2.5f * h - 50.0f * float(ring); }
  // Where block i of the ring settles.
  static Vector3 blockPlace(int ring, int i, float h);
};
