#pragma once
// A piece thrown off an object: it keeps the piece's skin, falls under gravity while it turns,
// and goes once a draw has found it outside the view.
#include "engine/core/Renderable.h"

class Skin;

class SpinningDebris : public Renderable {
 public:
  // Draws a sign and one number (the turn).
  SpinningDebris(Skin* skin, float x, float y, float z, float vx, float vy, float vz);
  ~SpinningDebris() override;

  void tick(double t, double dt) override;

  Vector3 velocity;  // units per second
  float spin;        // radians per second about z
};
