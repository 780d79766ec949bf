#pragma once
// A copy of another quad with a number of units cut off its left and right ends: the trails of
// fast bullets. Local: owned by the drawable that shows it.
#include "engine/media/Quad.h"

class CroppedQuad : public Quad {
 public:
  CroppedQuad() = default;

  // Takes the source's texture and window; the origin becomes the middle of the right edge.
  void attachSource(Quad* source);
  // Both cuts are clamped to the source's width.
  void crop(float left, float right);

  Quad* source = nullptr;  // not owned
};
