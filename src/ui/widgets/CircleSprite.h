#pragma once
// A glow: a picture on a wobbling disc (CircleMesh), optionally spinning about the view axis.
// The sprite owns its mesh.
#include "engine/core/Renderable.h"

class CircleMesh;
class Skin;

class CircleSprite : public Renderable {
 public:
  CircleSprite(Skin* skin, float rotationSpeed, double wobbleSpeed);
  ~CircleSprite() override = default;

  // The wobble follows the ticking context's own time t, so every glow of a screen with the
  // same speed shows the same phase; a spin updates the transform, no spin leaves it alone.
  void tick(double t, double dt) override;

  CircleMesh* mesh() const;

  double wobbleSpeed = 0.0;   // radians of wobble phase per second
  float rotationSpeed = 0.0f;  // radians of roll per second
};
