#pragma once
// One finished laser shot: a straight textured bar from a point along an angle, with a flare at
// each end. The texture flows along the bar, the flares flicker and shrink, and the whole shot
// fades out within a fifth of a second, after which it removes itself. Local: made by the
// clients that show the shot, never registered.
#include <cstdint>

#include "engine/core/Renderable.h"

class LaserBeamVisual : public Renderable {
 public:
  static constexpr double LIFETIME = 0.2;

  // `level` picks the frame of "laser" and the flow rate; the laser passes only levels that
  // have a frame.
  LaserBeamVisual(float x, float y, float z, float length, float angle, int level);
  ~LaserBeamVisual() override;

  void tick(double t, double dt) override;
  // The bar, then the two flares over it.
  void render() override;

  // The opacity at an age: 255 falling with the square of the age to 0 at LIFETIME.
  static uint32_t alphaAt(double age);

  float scrollRate;
  Renderable* startFlare = nullptr;  // children
  Renderable* endFlare = nullptr;
};
