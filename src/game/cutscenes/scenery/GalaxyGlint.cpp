/*
 * Runs a glint's size and turn from one progress value and marks it deleted when that reaches 1.
 */
#include "game/cutscenes/scenery/GalaxyGlint.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"

GalaxyGlint::GalaxyGlint(float x, float y, float z) : rate(0.5f + 0.5f * gameRandomFraction()) {
  setSkin(oxa->pResourceManager->get<Skin>("glint:0"));
  position = Vector3(x, y, z);
  scale = Vector3(0, 0, 1);
  bSkipVisibility = true;
  // Alpha is 128 to 255, so even the faintest glint is half opaque.
  const uint32_t alpha = 128u + gameRandom() % 128u;
  color = (alpha << 24) | 0x00FFFFFFu;
  updateXform();
}

GalaxyGlint::~GalaxyGlint() = default;

void GalaxyGlint::tick(double, double dt) {
  progress += rate * float(dt);
  // Half size at progress 1/6, full at 1/2, and back near zero by the end, so removal is not seen.
  setScaleXY(std::sin(std::numbers::pi_v<float> * progress));
  rotation.z = 5.0f * progress;
  updateXform();
  if (progress >= 1.0f) bDeleted = true;
}
