#pragma once
// A food item floating in a bubble one and a half times its size, bobbing once a second.
// Local: the food is a random one of the food pictures.
#include "engine/core/Renderable.h"

class FoodBubbleSprite : public Renderable {
 public:
  FoodBubbleSprite();
  ~FoodBubbleSprite() override;

  void tick(double t, double dt) override;
  // The food, then the bubble over it.
  void render() override;

  Vector3 anchor{0, 0, 0};
  Renderable bubble;
  float bobPhase;
};
