#pragma once
// The superchick's warned beam, its first attack and one of those it picks from the upper half:
// for a second two red beams and the wedge between them show where it will strike, straight
// down; then a tapering beam of rings falls from it.
#include "engine/core/Vector3.h"

class BossSuperchick;

class SuperchickBeam {
 public:
  // Clients: the warning at the boss's point, gone with the boss.
  static void warn(BossSuperchick& boss, Vector3 at);
  // Every peer: the beam, the same shot everywhere.
  static void fire(BossSuperchick& boss, Vector3 at);
};
