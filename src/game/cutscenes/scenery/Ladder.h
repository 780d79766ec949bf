#pragma once
// A ladder laid along a curved path: its own strip of vertices, a rung pair every 12 units,
// the ladder picture repeating along the path. Local; it owns its quad.
#include "engine/core/Renderable.h"

class BezierPath;
class Quad;

class Ladder : public Renderable {
 public:
  Ladder();
  ~Ladder() override;

  // Lays the ladder along the first `length` units of the path (a negative length counts as
  // 0); the path must have a segment.
  void layout(BezierPath* path, float length);

  Quad* quad;  // the skin, owned through bOwnsSkin
};
