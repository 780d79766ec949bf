#pragma once
// The menu backdrop: a star field seen through a camera that drifts upward, so the stars move
// down the screen. The application keeps one and every menu screen draws it behind itself, so
// the same drifting field runs on from the intro through all the menus.
#include "engine/core/ContextBlender.h"

class Starfield;

class StartupBlender : public ContextBlender {
 public:
  // Needs the picture "starfield:0".
  StartupBlender();
  ~StartupBlender() override = default;

  // The star field, then the camera's base point 16 units per second up.
  void tickContents(double t, double dt) override;

  Starfield* starfield() const;

  static constexpr float DRIFT_SPEED = 16.0f;
};
