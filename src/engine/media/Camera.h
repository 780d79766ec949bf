#pragma once
// The view through which a context draws: eye, target and roll, turned into the view transform
// on the pixel grid, and conversions between virtual-screen and world coordinates.
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

struct ViewRect {
  float left, top, right, bottom;
};

class Camera : public OxaBase {
  OXA_DECLARE_CLASS()
  Camera();
  ~Camera() override;

  // Recomputes the view points: whole units of eye and target plus the texel alignment.
  void tick(double time, double dt) override;
  // Sets the view transform; draws nothing.
  void render() override;
  // Runs after the owner's contents were ticked; subclasses move the camera here.
  virtual void lateTick(double time, double dt) { (void)time, (void)dt; }

  // The world rectangle visible on the plane z = depth when looking straight along +z.
  ViewRect getViewRect(float depth) const;
  // Virtual-screen units (0 at the left and bottom, virtualWidth at the right) to world.
  Vector3 screenToWorld(float sx, float sy, float z) const;
  Vector3 worldToScreen(float x, float y, float z) const;

  Vector3 position;
  Vector3 target;
  Vector3 viewPosition;
  Vector3 viewTarget;
  float roll = 0.0f;
};
