#include "game/enemies/Invader.h"

#include <cmath>

namespace {

float snapAxis(float value, int32_t step) {
  const int32_t sign = value < 0.0f ? -1 : 1;
  const auto cells = static_cast<int32_t>(std::trunc((std::fabs(value) + static_cast<float>(step) * 0.5f) /
                                                     static_cast<float>(step)));
  return static_cast<float>(sign * cells * step);
}

}  // namespace

Vector3 Invader::snapToGrid(Vector3 p, int32_t step) { return {snapAxis(p.x, step), snapAxis(p.y, step), p.z}; }
