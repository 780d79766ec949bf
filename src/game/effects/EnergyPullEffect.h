#pragma once
// A glow that pulls energy particles inward: two copies of a flare turning opposite ways grow
// to `maxScale`, while energy streaks keep falling into the centre, more of them over time (at
// most 50, one more per frame). It never removes itself; its owner does.
#include <cstdint>

#include "engine/core/Renderable.h"

class Skin;

class EnergyPullEffect : public Renderable {
 public:
  // Kinds 0 (blue), 1 (red) and 2 (black); any other is white and pulls no particles.
  EnergyPullEffect(float x, float y, float z, float maxScale, int kind, double emitRate, double growRate);
  ~EnergyPullEffect() override;

  void tick(double t, double dt) override;
  // The glow, then the particles, then the flare on top.
  void render() override;

  Vector3 centre;
  Renderable glow;
  float maxScale;
  double growRate;
  double emitRate;
  Skin* particleSkin = nullptr;  // not owned
};
