#pragma once
// A sprite that drifts at a constant velocity: the floating texts over the play field
// (points, messages). It keeps moving through its delay and its fade.
#include "engine/core/Vector3.h"
#include "engine/media/SpriteDrawable.h"

class LabelDrawable : public SpriteDrawable {
 public:
  // Unshadowed, standing on its position's baseline, centred, fading out over its last 0.25 s.
  LabelDrawable(float x, float y, float z, std::string text, FontQuad* font, uint32_t colour, float vx, float vy,
                float vz, double duration);
  ~LabelDrawable() override;

  void tick(double t, double dt) override;

  Vector3 velocity;  // units per second
};
