#include <gtest/gtest.h>

#include <cmath>

#include "game/session/ShipSteering.h"

using namespace ShipSteering;

namespace {
constexpr float PI = 3.14159265f;
const EdgeRect SHIP_BOUNDS{-380.0f, 240.0f, 380.0f, -230.0f};
}  // namespace

// The ship stays on the bounds it is pushed against, corner and edge alike.
TEST(ShipSteering, ClampToBounds) {
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{500, 300, 0}, {380, 240, 0}},    {{-500, -300, 0}, {-380, -230, 0}}, {{0, 0, 0}, {0, 0, 0}},
      {{379.5f, -229.5f, 0}, {379.5f, -229.5f, 0}}, {{-381, 100, 0}, {-380, 100, 0}}, {{10, 241, 0}, {10, 240, 0}},
  };
  for (const auto& c : cases) {
    Vector3 got = clampToBounds(c.in, SHIP_BOUNDS);
    EXPECT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
  }
  // Bounds narrower than nothing: left and bottom have the last word.
  Vector3 got = clampToBounds({0, 0, 0}, EdgeRect{10, -10, -10, 10});
  EXPECT_EQ(got.x, -10);
  EXPECT_EQ(got.y, 10);
}

// Quadrants start at pi/4 and include their lower edge; the normal view pi/2 is quadrant 1.
TEST(ShipSteering, ViewQuadrantByAngle) {
  const struct {
    float angle;
    int quadrant;
  } cases[] = {{0.0f, 0},         {PI / 4 - 0.001f, 0}, {PI / 4, 1},          {PI / 2, 1},
               {3 * PI / 4, 2},   {PI, 2},              {5 * PI / 4, 3},      {3 * PI / 2, 3},
               {7 * PI / 4, 0},   {2 * PI - 0.01f, 0}};
  for (const auto& c : cases) EXPECT_EQ(viewQuadrant(c.angle), c.quadrant) << c.angle;
}

// Sideways is x in the normal view, y when the view looks toward negative x, and so on.
TEST(ShipSteering, LateralComponentByQuadrant) {
  const Vector3 step{3, 5, 0};
  const float expected[] = {-5, 3, 5, -3};
  for (int q = 0; q < 4; ++q) EXPECT_EQ(lateralComponent(q, step), expected[q]) << q;
}

// The bank grows 4 per second toward the side moved to, stops at full bank and returns to
// level without crossing it.
TEST(ShipSteering, BankFollowsSidewaysMovement) {
  const struct {
    float tilt, lateral;
    double dt;
    float expected;
  } cases[] = {
      {0.0f, 1.0f, 0.1, 0.4f},   {0.0f, -2.0f, 0.1, -0.4f}, {0.9f, 1.0f, 0.1, 1.0f},  {-0.9f, -1.0f, 0.1, -1.0f},
      {0.5f, 0.0f, 0.1, 0.1f},   {0.2f, 0.0f, 0.1, 0.0f},   {-0.2f, 0.0f, 0.1, 0.0f}, {-0.5f, 0.0f, 0.1, -0.1f},
      {0.0f, 0.0f, 0.1, 0.0f},   {0.5f, -1.0f, 0.1, 0.1f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(bankAfter(c.tilt, c.lateral, c.dt), c.expected, 1e-6) << c.tilt << " " << c.lateral;
}

// Sideways movement always adds half its speed; movement along the view adds, against it
// subtracts. Looking toward negative x (quadrant 2), moving toward negative x burns longer.
TEST(ShipSteering, ThrustByQuadrant) {
  const struct {
    int quadrant;
    Vector3 v;
    float expected;
  } cases[] = {
      {1, {0, 1, 0}, 1.5f},  {1, {0, -1, 0}, 0.5f}, {1, {-1, 0, 0}, 1.5f}, {1, {1, 0, 0}, 1.5f},
      {2, {-1, 0, 0}, 1.5f}, {2, {1, 0, 0}, 0.5f},  {2, {0, -1, 0}, 1.5f}, {0, {1, 0, 0}, 1.5f},
      {0, {-1, 0, 0}, 0.5f}, {3, {0, -1, 0}, 1.5f}, {3, {0, 1, 0}, 0.5f},  {3, {1, 0, 0}, 1.5f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(thrustFor(c.quadrant, 1.0f, c.v), c.expected) << c.quadrant << " " << c.v.x << "," << c.v.y;
  // In hyperspace the base is 8.
  EXPECT_FLOAT_EQ(thrustFor(1, 8.0f, {0, 0, 0}), 8.0f);
}

// The allowance rises at the cooling rate up to 1.0 and is kept in whole millionths, cut
// toward zero: 0.5 + 0.01 x 0.35 lands a hair below 0.5035.
TEST(ShipSteering, HeatCoolsToOne) {
  const struct {
    int32_t heat, rate;
    double dt;
    int32_t expected;
  } cases[] = {{0, 350000, 1.0, 350000},          {500000, 350000, 0.01, 503499}, {900000, 350000, 1.0, 1000000},
               {1000000, 350000, 0.01, 1000000}, {-200000, 350000, 0.5, -25000}, {123456, 0, 5.0, 123456}};
  for (const auto& c : cases) EXPECT_EQ(cooledHeat(c.heat, c.rate, c.dt), c.expected) << c.heat << " " << c.dt;
}
