#pragma once
// The camera of every blending layer: it glides from its base point (or where jumpTo put it)
// through the queue of camera moves that are its children (GameCamera keys, each with its own
// duration, delay and blend style), and can shake by rolling the view back and forth.
#include "engine/media/Camera.h"

// Not a registered class: it reports the record of Camera.
class SmoothCamera : public Camera {
 public:
  SmoothCamera();
  ~SmoothCamera() override;

  // After the owner's contents ticked: the queued moves, eye, look-at, shake and the view points.
  void lateTick(double t, double dt) override;
  // Places the camera at once and drops every queued move.
  void jumpTo(float x, float y, float z);

  Vector3 basePoint;
  double shakeDuration = 0.0;
  double shakeTime = 0.0;
  double shakeStrength = 0.0;
};
