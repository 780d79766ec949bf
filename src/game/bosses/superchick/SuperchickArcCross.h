#pragma once
// The superchick's turning cross, the attack of the one the multiplicity fight begins with: four
// orange beams a quarter turn apart warn for a second, then four electric arcs leave from where
// they lay, each sweeping a quarter turn, so the four form a turning cross.
#include "engine/core/Vector3.h"

class BossSuperchickB;

class SuperchickArcCross {
 public:
  static constexpr int ARMS = 4;
  // Clients: the four warnings along the boss's arms, gone with the boss.
  static void warn(BossSuperchickB& boss, Vector3 at);
  // Every peer: the four arcs, the same shots with the same angles everywhere.
  static void fire(BossSuperchickB& boss, Vector3 at);
};
