#pragma once
// The drawable of a continuous beam: its skin starts at its position and runs along its local
// +x axis. The beam's outlet places it at the muzzle, turns it along the beam and sets its
// length every frame. Local: every peer that shows the beam builds its own.
#include "engine/core/Renderable.h"

class BeamVisual : public Renderable {
 public:
  // The beam from the origin for the length; bow displaces the far end sideways (lightning),
  // noisy shows that the beam touches something (plasma). Each beam uses what it needs.
  virtual void setLength(float length, float bow, bool noisy) = 0;
  // Beams grow a little thicker with length: 1 at 256 units, 0.25 more for every 256 beyond.
  static float thicknessForLength(float length) { return (length / 256.0f - 1.0f) * 0.25f + 1.0f; }
};
