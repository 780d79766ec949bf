// The heading of a game object is set as a pair: the angle and its unit direction in the
// plane, computed in single precision.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/GameObject.h"

TEST(GameObjectHeading, AngleSetsItsDirection) {
  const float halfPi = 1.5707964f;
  const struct {
    float angle;
    float x, y;
  } cases[] = {{0.0f, 1.0f, 0.0f}, {halfPi, std::cos(halfPi), 1.0f}, {-halfPi, std::cos(halfPi), -1.0f},
               {3.14159265f, -1.0f, std::sin(3.14159265f)}};
  for (auto c : cases) {
    GameObject o;
    o.setAngle(c.angle);
    EXPECT_EQ(o.angle, c.angle);
    EXPECT_FLOAT_EQ(o.heading.x, c.x) << c.angle;
    EXPECT_FLOAT_EQ(o.heading.y, c.y) << c.angle;
    EXPECT_EQ(o.heading.z, 0.0f);
  }
  // pi/2 as a float is not exactly pi/2: the x part is tiny, never exactly 0.
  GameObject up;
  up.setAngle(halfPi);
  EXPECT_NE(up.heading.x, 0.0f);
  EXPECT_LT(std::fabs(up.heading.x), 1e-6f);
}
