#pragma once
// One timed key of a camera move: a target position reached over `duration` seconds with a
// blend style, after an optional delay. Keys are appended to a smooth camera, which counts the
// delay down, ticks the key and blends through the keys in order; the key moves nothing itself.
#include "engine/media/Camera.h"

class GameCamera : public Camera {
 public:
  // The target is the camera's eye; it looks straight along its axis.
  GameCamera(float x, float y, float z);
  ~GameCamera() override;

  // Advances the progress, clamped to [0, 1]; a duration of 0 arrives at the first tick.
  void tick(double t, double dt) override;

  int style = 6;  // the sine ease-in-out
  double duration = 1.0;
  double elapsed = 0.0;
  float progress = 0.0f;
  double delay = 0.0;
};
