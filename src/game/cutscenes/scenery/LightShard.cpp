/*
 * Grows a ray from nothing and fades it in and out on one progress value, replacing only the alpha
 * so that the maker's colour stays.
 */
#include "game/cutscenes/scenery/LightShard.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"

LightShard::LightShard(Vector3 at, float aSize, double aRate) : size(aSize), rate(aRate) {
  setSkin(oxa->pResourceManager->get<Skin>("lightshard:0"));
  position = at;
  updateXform();
  scale.x = scale.y = 0;
  updateXform();
}

LightShard::~LightShard() = default;

void LightShard::tick(double, double dt) {
  const float p = progress + float(rate * dt);
  progress = p;
  // At size 2, progress 0.5 gives a length scale of 1 and a width scale of 1.
  scale = Vector3(size * p, size * p * std::sin(std::numbers::pi_v<float> * p), size);
  updateXform();
  float alpha = 255.0f;
  // Progress 0.125 gives alpha 127; between a quarter and three quarters the ray is opaque.
  if (p < 0.25f) alpha = mapRange(0.0f, 255.0f, 0.0f, 0.25f, p);
  else if (p > 0.75f) alpha = mapRange(255.0f, 0.0f, 0.75f, 1.0f, p);
  color = (color & 0x00FFFFFFu) | uint32_t(std::trunc(alpha)) << 24;
  if (p > 1.0f) bDeleted = true;
}
