/*
 * Hangs one star field under the context and shifts the camera's base point on each tick.
 */
#include "ui/startup/StartupBlender.h"

#include "engine/media/SmoothCamera.h"
#include "engine/media/Starfield.h"

StartupBlender::StartupBlender() { BasicLink::append(new Starfield(false), this); }

// The cast relies on the constructor's Starfield staying the first child.
Starfield* StartupBlender::starfield() const { return static_cast<Starfield*>(getFirstChild()); }

void StartupBlender::tickContents(double t, double dt) {
  ContextBlender::tickContents(t, dt);
  static_cast<SmoothCamera*>(camera)->basePoint.y += float(DRIFT_SPEED * dt);
}
