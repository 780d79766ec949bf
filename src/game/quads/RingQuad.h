#pragma once
// A closed ring of N segments between two radii, its texture wrapped a chosen number of times
// around it: explosion rings, coronas, warning circles. Local: owned by the drawable that
// shows it.
#include "engine/media/Quad.h"

class RingQuad : public Quad {
 public:
  explicit RingQuad(int N);

  // Takes the texture and window of `from` and wraps the texture `repeat` times around the
  // ring (the window's left and right are not used), then collapses it to radius 0.
  void setSkin(const Quad& from, float repeat);
  // radius0 is the circle of the even vertices (the window's top), radius1 that of the odd
  // ones (its bottom): either may be the larger.
  void setRadii(float radius0, float radius1);

  int segmentCount;
};
