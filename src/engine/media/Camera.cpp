/*
 * Turns eye, target and roll into the view matrix in two steps: tick snaps both points to the
 * pixel grid, and render hands the snapped points to the device. The conversions use the unsnapped
 * points instead.
 */
#include "engine/media/Camera.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "platform/d3dx/D3DX8Math.h"

OXA_IMPLEMENT_CLASS(Camera, OxaBase, makeRegisteredObject<Camera>)

namespace {
// Without a graphics object (tools, tests of the maths) the defaults of the virtual screen apply.
float virtualWidth() { return oxa && oxa->pOxaGraphics ? float(oxa->pOxaGraphics->virtualWidth) : 800.0f; }
// Height over width: 600 / 800 = 0.75.
float aspect() { return oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->aspectRatio : 0.75f; }
}  // namespace

Camera::Camera() {
  position = Vector3(0, 0, -virtualWidth() * 0.5f);
  // Fills the view points before the first frame; inside a constructor this runs Camera's own
  // tick, not a subclass's.
  tick(0, 0);
}

Camera::~Camera() = default;

void Camera::tick(double, double) {
  float ax = 0.5f, ay = -0.5f;
  if (oxa && oxa->pOxaGraphics) ax = oxa->pOxaGraphics->texelAlignment[0], ay = oxa->pOxaGraphics->texelAlignment[1];
  viewPosition = Vector3(std::trunc(position.x) + ax, std::trunc(position.y) + ay, position.z);
  viewTarget = Vector3(std::trunc(target.x) + ax, std::trunc(target.y) + ay, target.z);
}

void Camera::render() {
  if (!oxa || !oxa->pOxaGraphics || !oxa->pOxaGraphics->dxDevice) return;
  D3DXVECTOR3 eye(viewPosition.x, viewPosition.y, viewPosition.z);
  D3DXVECTOR3 at(viewTarget.x, viewTarget.y, viewTarget.z);
  // Roll 0 gives (0, 1, 0), upright.
  D3DXVECTOR3 up(std::sin(roll), std::cos(roll), 0.0f);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  oxa->pOxaGraphics->dxDevice->SetTransform(D3DTS_VIEW, &view);
}

ViewRect Camera::getViewRect(float depth) const {
  float d = depth - position.z, a = aspect();
  return ViewRect{target.x - d, target.y + d * a, target.x + d, target.y - d * a};
}

Vector3 Camera::screenToWorld(float sx, float sy, float z) const {
  // With width 800, aspect 0.75, eye z -400 and target at the origin, D is 400 and s is 1 at z =
  // 0, so screen (400, 300) becomes world (0, 0).
  float D = target.z - position.z, s = (z - position.z) / (virtualWidth() * 0.5f), a = aspect();
  return Vector3(sx * s + (target.x - D), sy * s + (target.y - D * a), z);
}

Vector3 Camera::worldToScreen(float x, float y, float z) const {
  float D = target.z - position.z, s = (z - position.z) / (virtualWidth() * 0.5f), a = aspect();
  return Vector3((x - (target.x - D)) / s, (y - (target.y - D * a)) / s, z);
}
