#pragma once
// Wave 3, "The Hatchery": a safe zone in the middle, and two wavy rings around it, 12 places
// each, chickens and egg shells in turn. Every enemy flies in from outside the field to its
// place within 5 seconds; then the inner ring turns counter-clockwise and the outer one
// clockwise, once every 20 seconds. Each shell holds a chick that, once the shell is shot
// open, flies from one random point of the field to the next until it is shot.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class NetBezierPath;

class WaveEggshellIntroduction : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int RINGS = 2;
  static constexpr int PLACES = 12;  // per ring
  static constexpr int RING_POINTS = 10;
  static constexpr float SHELL_SCALE = 0.6f;
  static constexpr double FLY_IN_SECONDS = 5.0;

  // The measures of one ring: its radii (against half the field's height), its turn.
  struct Ring {
    float radius;       // of the even points
    float oddFactor;    // the odd points' radius against the even ones'
    float scrollSpeed;  // path lengths a second; negative turns clockwise
  };
  static const Ring RING_OF[RINGS];

  WaveEggshellIntroduction();
  void local_startWave() override;
  void local_createWave() override;

  // The radius of point i of a ring on a field of that height.
  static float pointRadius(const Ring& ring, int i, float height);
  // Where the enemy of place i comes from: outside the field, half as far again as its edge.
  static Vector3 startPoint(int i, float width, float height);
  // Place i of ring k holds a shell (with its chick) rather than a chicken.
  static bool isShell(int ring, int i) { return (i + ring) % 2 == 1; }
  // The body frame of ring k's chicken at place i.
  static int32_t chickenVariant(int ring, int i) { return ring == 0 ? i : -2 - i; }

 private:
  NetBezierPath* makeRing(const Ring& ring, float height);
};
