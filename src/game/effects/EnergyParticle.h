#pragma once
// A streak drawn inward into the centre of an energy effect: the head falls into the centre in
// a quarter of a second, accelerating, the tail follows a quarter of a second later, and the
// particle deletes itself after half a second whatever its distance.
#include "engine/core/Renderable.h"

class Skin;

class EnergyParticle : public Renderable {
 public:
  // x, y, z is the centre; the streak starts `distance` away from it in direction `angle`.
  EnergyParticle(Skin* skin, float x, float y, float z, float distance, float angle);
  ~EnergyParticle() override;

  void tick(double t, double dt) override;

  Vector3 centre;
  float angle;
  float distance;
};
