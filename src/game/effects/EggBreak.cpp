/*
 * Keeps its own progress, advanced by speed * dt, and does not call the base tick, so the
 * animation does not depend on the time in state. The skin and transform are touched only when the
 * frame changes.
 */
#include "game/effects/EggBreak.h"

#include <algorithm>

#include "engine/core/GameRandom.h"
#include "engine/media/Texture.h"
#include "game/core/GameResources.h"

EggBreak::EggBreak(float x, float y, float z) : frames(findFrames("eggBreak")) {
  speed = 0.75f + 0.75f * gameRandomFraction();
  position = Vector3(x, y, z);
  updateXform();
}

EggBreak::~EggBreak() = default;

void EggBreak::tick(double, double dt) {
  progress += float(speed * dt);
  const size_t n = frames->skins.size();
  // The clamp holds an overshoot on the last frame: with 5 frames, a progress of 1.02 gives index
  // 4.
  const size_t index = size_t(float(n - 1) * std::clamp(progress, 0.0f, 1.0f));
  if (frames->skins[index] != pSkin) {
    pSkin = frames->skins[index];
    updateXform();
  }
  // The last frame is drawn once, in the frame that reaches the end.
  if (progress >= 1.0f) bDeleted = true;
}
