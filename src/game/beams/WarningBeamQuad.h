#pragma once
// The bar of a warning beam: the source frame's texture tiled along it at its natural size,
// sliding along the bar as it ticks.
#include "engine/media/Quad.h"

class WarningBeamQuad : public Quad {
 public:
  WarningBeamQuad() = default;

  void tick(double t, double dt) override;
  // Takes the source frame's texture and its rectangle.
  void attachSource(Quad* source);
  // A bar of length L and the source's height, centred on the owner's position.
  void setLength(float length);

  float scrollSpeed = 0;   // texture u per second
  Quad* source = nullptr;  // not owned
};
