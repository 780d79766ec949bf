// The invaders' grid: half-way rounds away from zero on both axes and z is left alone, on the
// invaders' 10-unit grid and the mothership's 9-unit one.
#include <gtest/gtest.h>

#include "game/enemies/Invader.h"

namespace {

struct Snap {
  Vector3 in;
  int32_t step;
  Vector3 out;
};

TEST(InvaderGrid, RoundsHalfAwayFromZero) {
  const Snap cases[] = {
      {{14.9f, -15.0f, 7.0f}, 10, {10.0f, -20.0f, 7.0f}},
      {{5.0f, -5.0f, 0.0f}, 10, {10.0f, -10.0f, 0.0f}},
      {{-4.9f, 4.9f, 0.0f}, 10, {0.0f, 0.0f, 0.0f}},
      {{4.0f, 0.0f, -3.5f}, 9, {0.0f, 0.0f, -3.5f}},
      {{4.5f, -4.5f, 0.0f}, 9, {9.0f, -9.0f, 0.0f}},
      {{-252.0f, 126.4f, 1.0f}, 9, {-252.0f, 126.0f, 1.0f}},
  };
  for (const Snap& c : cases) {
    const Vector3 got = Invader::snapToGrid(c.in, c.step);
    EXPECT_EQ(got, c.out) << c.in.x << "," << c.in.y << " step " << c.step << " gave " << got.x << "," << got.y;
  }
}

}  // namespace
