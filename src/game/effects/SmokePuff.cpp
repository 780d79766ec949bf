/*
 * Computes colour, stretch, frame and position from a single progress value on each tick, along a
 * line fixed at construction.
 */
#include "game/effects/SmokePuff.h"

#include <cmath>

#include "engine/core/TextUtils.h"
#include "engine/media/Texture.h"

SmokePuff::SmokePuff(float x, float y, float z, float distance, float angle, float scale, Texture* frames,
                     double rate)
    : frames(frames),
      start(x, y, z),
      end(start + Vector3(std::cos(angle), std::sin(angle), 0.0f) * distance),
      rate(rate),
      baseScale(scale) {
  bSkipVisibility = true;
  // The picture is rolled to the direction of travel, so the stretch along its x axis lies along
  // the path.
  rotation.z = angle;
  updateXform();
}

SmokePuff::~SmokePuff() = default;

void SmokePuff::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float p = float(rate * timeInState);
  if (p > 1.0f) {
    bDeleted = true;
    return;
  }
  // Red is reached at p = 0.25; at p = 0.625 the colour is halfway from red to grey.
  color = p < 0.25f ? lerpColor(0xFFFFFF00u, 0xFFFF0000u, p / 0.25f)
                    : lerpColor(0xFFFF0000u, 0xFF404040u, (p - 0.25f) / 0.75f);
  scale = Vector3((6.0f - 5.0f * p) * baseScale, baseScale, 1.0f);
  if (const size_t n = frames->skins.size(); n > 0) {
    // With 9 frames, p = 0.5 shows frame 4. As p is at most 1 here, the index can't pass n - 1.
    const size_t index = size_t(float(n - 1) * p);
    if (frames->skins[index]) pSkin = frames->skins[index];
  }
  position = start + (end - start) * (1.0f - (1.0f - p) * (1.0f - p));
  updateXform();
}
