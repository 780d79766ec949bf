/*
 * Picks the sign's frame from the screen clock alone, and touches skin and transform only when the
 * frame changes.
 */
#include "game/cutscenes/actors/SpaceBurger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"

SpaceBurger::SpaceBurger() : frames(oxa->pResourceManager->get<Texture>("spaceBurger")) {
  setSkin(frames->skins.front());
  updateXform();
}

SpaceBurger::~SpaceBurger() = default;

void SpaceBurger::tick(double t, double) {
  const int last = int(frames->skins.size()) - 1;
  // At t = 0.2, 3.2 truncates to 3 and wraps to frame 0. The min covers sets of fewer than three
  // frames.
  const int frame = std::min(int(int64_t(std::trunc(16.0 * t)) % 3), last);
  if (pSkin != frames->skins[size_t(frame)]) {
    setSkin(frames->skins[size_t(frame)]);
    updateXform();
  }
}
