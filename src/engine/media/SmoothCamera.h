#pragma once
// The camera of every blending layer: it holds its eye at a base point (or where jumpTo put it)
// and can shake by rolling the view back and forth. Gliding through queued camera moves comes
// with those moves.
#include "engine/media/Camera.h"

// Not a registered class: it reports the record of Camera.
class SmoothCamera : public Camera {
 public:
  SmoothCamera();
  ~SmoothCamera() override;

  // After the owner's contents ticked: eye, look-at, shake and the view points.
  void lateTick(double t, double dt) override;
  // Places the camera at once and drops every queued move.
  void jumpTo(float x, float y, float z);

  Vector3 basePoint;
  double shakeDuration = 0.0;
  double shakeTime = 0.0;
  double shakeStrength = 0.0;
};
