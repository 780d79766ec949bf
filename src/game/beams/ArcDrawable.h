#pragma once
// The wedge form of a warning beam: a triangle of warning texture that opens from a point (the
// drawable's position) along its +x axis by about `angle`, removed like a warning beam. Local.
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"

class Quad;

class ArcDrawable : public Renderable {
 public:
  ArcDrawable(Quad* source, float length, float angle);
  ~ArcDrawable() override;

  void tick(double t, double dt) override;

  double lifetime = 0.0;
  ObjectRef target;
  bool bRemoveWithTarget = false;
};
