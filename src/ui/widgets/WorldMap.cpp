/*
 * Shows the map skin with the pin as a child, and moves the pin by turning a direction into
 * longitude and latitude and those into an offset from the map's centre.
 */
#include "ui/widgets/WorldMap.h"

#include <cmath>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Skin.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

Skin* skinNamed(const std::string& name) { return oxa->pResourceManager->get<Skin>(name); }
}  // namespace

WorldMap::WorldMap(float x, float y, float z, float scale_, int32_t pinFrame) {
  bHasInvXform = true;
  setSkin(skinNamed("worldmap:0"));
  position = Vector3(x, y, z);
  scale.x = scale.y = scale_;
  updateXform();
  pin = new Renderable();
  pin->setSkin(skinNamed(formatString("pushpin:%d", pinFrame)));
  pin->setPosition(x, y, z);
  addChild(pin);
}

void WorldMap::project(float x, float y, float z) {
  // The quarter turn puts (0, 0, -1) at longitude 0. For (-1, 0, 0) the sum is 3π/2, which wraps
  // to -π/2 and gives mx = -w/4.
  float lon = std::atan2(z, x) + PI / 2;
  if (lon > PI) lon -= 2 * PI;
  if (lon < -PI) lon += 2 * PI;
  // Rounding can carry a unit vector's y a hair past 1.
  const float lat = std::asin(std::fmax(-1.0f, std::fmin(1.0f, y)));
  const float w = pSkin->width, h = pSkin->height;
  const float mx = -w / 2 + w * (lon + PI) / (2 * PI);
  const float my = -h / 2 + h * (lat + PI / 2) / PI;
  // The map's position and scale are applied by hand here; scale.x serves both axes because the
  // constructor sets them equal.
  pin->setPosition(position.x + mx * scale.x, position.y + my * scale.x, position.z);
}

void WorldMap::render() {
  Renderable::render();
  OxaBase::render();
}
