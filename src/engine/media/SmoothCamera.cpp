#include "engine/media/SmoothCamera.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"

SmoothCamera::SmoothCamera() : basePoint(position) {}

SmoothCamera::~SmoothCamera() = default;

void SmoothCamera::lateTick(double, double dt) {
  Vector3 p = basePoint;
  position = p;
  target.x = p.x, target.y = p.y;  // looks straight along its axis
  if (shakeTime < shakeDuration) {
    shakeTime += dt;
    if (shakeTime > shakeDuration) shakeTime = shakeDuration;
    if (shakeTime < 0) shakeTime = 0;
    roll = float(std::cos(32.0 * shakeTime) * (shakeDuration - shakeTime) * shakeStrength);
  }
  float ox = 0.5f, oy = -0.5f;
  if (oxa && oxa->pOxaGraphics) ox = oxa->pOxaGraphics->texelAlignment[0], oy = oxa->pOxaGraphics->texelAlignment[1];
  viewPosition = Vector3(ox + p.x, oy + p.y, p.z);
  viewTarget = Vector3(ox + p.x, oy + p.y, target.z);
}

void SmoothCamera::jumpTo(float x, float y, float z) {
  position = Vector3(x, y, z);
  target.x = x, target.y = y;
  basePoint = Vector3(x, y, z);
  destroyChildren();
}
