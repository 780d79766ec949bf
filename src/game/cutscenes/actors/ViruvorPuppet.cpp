/*
 * Drives a chicken's frames and hop from one phase, so wings and height stay in step. The hop is
 * added to base, which may be moved between ticks.
 */
#include "game/cutscenes/actors/ViruvorPuppet.h"

#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"

ViruvorPuppet::ViruvorPuppet(float x, float y, float z)
    : origin(x, y, z), base(x, y, z), frames(oxa->pResourceManager->get<Texture>("viruvorPuppet")),
      phase(gameRandomFraction()) {
  setSkin(frames->skins.front());
  setPosition(x, y, z);
}

ViruvorPuppet::~ViruvorPuppet() = default;

void ViruvorPuppet::tick(double, double dt) {
  phase = std::fmod(phase + float(dt), 1.0f);
  // Rises from 0 to 0.5 and falls back. At phase 0.75 it is 0.25: the middle one of 5 frames, 1
  // unit of hop.
  const float q = phase < 0.5f ? phase : 1.0f - phase;
  const int n = int(frames->skins.size());
  const int frame = int(std::trunc(2.0f * q * float(n - 1)));
  if (frame >= 0 && frame < n && frames->skins[size_t(frame)]) pSkin = frames->skins[size_t(frame)];
  setPosition(base.x, base.y + 4.0f * q, base.z);
}
