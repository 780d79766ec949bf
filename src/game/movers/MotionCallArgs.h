#pragma once
// The argument groups that several motion remote calls share, each written and described one
// way: a pose (position in the plane, roll, the object it is relative to) and a path point (a
// point and its tangent). Half floats that the sender keeps too, so every peer runs the same
// numbers.
#include "engine/core/Vector3.h"

class OxaBase;
class Packet;
class PropertyContainer;

struct PoseArgs {
  Vector3 pos{0, 0, 0};
  float rot = 0;
  OxaBase* parentObject = nullptr;

  void serialize(Packet* p);
  void describe(PropertyContainer* c);
};

struct PathPointArgs {
  float x = 0, y = 0, tx = 0, ty = 0;

  void serialize(Packet* p);
  void describe(PropertyContainer* c);
};
