#pragma once
// A straight strip of N vertex pairs whose width changes linearly from one end to the other:
// beams, tapered bullets, arcs between two objects. Local: owned by the drawable that shows it.
#include "engine/media/Quad.h"

class StripQuad : public Quad {
 public:
  // N pairs, at least 2.
  explicit StripQuad(int N);

  // Takes the texture and window of `from`; v runs from the window's top along the even
  // vertices to its bottom along the odd ones. Positions and u are left to setShape.
  void setSkin(const Quad& from);
  // Length along x; width1 is the width at the +x end, width0 at the -x end.
  void setShape(float length, float width0, float width1);

  int segmentCount;
};
