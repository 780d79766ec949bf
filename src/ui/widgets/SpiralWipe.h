#pragma once
// The one screen transition: a black spiral of six turns that winds out from the centre of the
// screen until it covers it (value 1) and winds back in (value 0). The value follows its
// target at one unit per second, so a full cover or reveal takes one second.
#include "engine/core/Renderable.h"
#include "engine/media/VertexBuffer.h"

class SpiralWipe : public Renderable {
 public:
  static constexpr int STEPS = 384;  // six turns
  static constexpr int STEPS_PER_TURN = 64;
  static constexpr int STRIP_VERTICES = 2 * STEPS;

  SpiralWipe();
  ~SpiralWipe() override = default;

  void tick(double t, double dt) override;
  // Nothing at value 0; otherwise the solid band, and its soft edges at high detail.
  void render() override;
  // Fills the three strips for the current value into `strips`: the solid band, then the
  // inner and the outer soft edge, STRIP_VERTICES each.
  void buildStrips();

  float value = 0.0f;
  float target = 0.0f;
  float radii[STEPS];
  VertexBuffer strips;

 private:
  float cosines[STEPS];
  float sines[STEPS];
};
