#include "engine/media/SmoothCamera.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/media/GameCamera.h"
#include "engine/media/OxaGraphics.h"

SmoothCamera::SmoothCamera() : basePoint(position) {}

SmoothCamera::~SmoothCamera() = default;

void SmoothCamera::lateTick(double t, double dt) {
  // Each key glides on from where the one before it ends; once a key has arrived, the one
  // before it is no longer needed. A delayed key waits without holding back those behind it.
  Vector3 p = basePoint;
  GameCamera* previous = nullptr;
  for (BasicLink* link = firstChild; link;) {
    BasicLink* following = link->next;
    auto* key = static_cast<GameCamera*>(link);
    if (key->delay > 0) {
      key->delay -= dt;
    } else {
      key->tick(t, dt);
      p = blendVectorByStyle(p, key->position, key->progress, key->style);
      if (key->progress >= 1.0f && previous) {
        BasicLink::remove(previous, this);
        delete previous;
      }
    }
    previous = key;
    link = following;
  }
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
