/*
 * Adds up elapsed time and turns it into progress along the key, standing still once progress
 * reaches 1.
 */
#include "engine/media/GameCamera.h"

#include <algorithm>

GameCamera::GameCamera(float x, float y, float z) {
  position = Vector3(x, y, z);
  target.x = x, target.y = y;
}

GameCamera::~GameCamera() = default;

void GameCamera::tick(double, double dt) {
  if (progress >= 1.0f) return;
  elapsed += dt;
  progress = float(std::clamp(elapsed / duration, 0.0, 1.0));
}
