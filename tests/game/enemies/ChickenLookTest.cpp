// The arithmetic of the chicken family's look and aim, case by case: the wing and chick
// frames forth and back over a cycle, the face frame of an eye direction, the body variant
// wrapped into its texture, the armoured chicken's bolt turned towards a ship by at most an
// eighth of a half turn, and the egg frame of its two flags.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/enemies/Egg.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

TEST(ChickenLook, FramesRunForthAndBackOverOneCycle) {
  // Five frames over eight steps of a cycle: the last frame only at the exact middle.
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) seen.push_back(Viruvor::pingPongFrame(static_cast<float>(i) / 8.0f, 5));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1}));
  EXPECT_EQ(Viruvor::pingPongFrame(0.49f, 5), 3);
  EXPECT_EQ(Viruvor::pingPongFrame(0.999f, 5), 0);
  EXPECT_EQ(Viruvor::pingPongFrame(0.3f, 1), 0) << "a single frame stays";
}

TEST(ChickenLook, FaceFrameOfTheEyeDirection) {
  struct Case {
    float x, y;
    int frames, frame;
  } cases[] = {
      {-1, 1, 241, 0},      // up and to the left
      {0, 1, 241, 7},       // up: row 0, the middle column
      {1, 1, 241, 15},      // up and right: the column past the grid's last is the next row's first
      {0, 0, 241, 112},     // ahead: row 7, column 7
      {1, -1, 241, 240},    // row 15, column 15
      {1, -1, 225, 224},    // lowered to the last frame of a smaller texture
      {-2, 3, 241, 0},      // out of range: clamped by the mapping
  };
  for (const Case& c : cases)
    EXPECT_EQ(Viruvor::faceFrame(c.x, c.y, c.frames), c.frame) << c.x << ", " << c.y << " of " << c.frames;
}

TEST(ChickenLook, VariantWrapsIntoTheBodyTexture) {
  struct Case {
    int32_t variant;
    int frames, frame;
  } cases[] = {
      {0, 6, 0}, {4, 6, 4}, {-8, 6, 4}, {32, 6, 2}, {-16, 6, 2}, {6, 6, 0}, {-1, 6, 5}, {2147483647, 6, 1},
      {-2147483647 - 1, 6, 4}, {5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Viruvor::wrapVariant(c.variant, c.frames), c.frame) << c.variant << " of " << c.frames;
}

TEST(RicochetAim, BoltTurnsTowardsTheShipByAtMostAnEighth) {
  struct Case {
    const char* what;
    float viewAngle;
    Vector3 toShip;
    float heading;
  } cases[] = {
      {"straight below", PI / 2, {0, -100, 0}, 3 * PI / 2},
      {"a little right", PI / 2, {20, -100, 0}, 3 * PI / 2 + std::atan2(20.0f, 100.0f)},
      {"far right", PI / 2, {500, -10, 0}, 3 * PI / 2 + PI / 8},
      {"far left", PI / 2, {-500, -10, 0}, 3 * PI / 2 - PI / 8},
      {"play turned right", 0, {-100, 0, 0}, PI},
      {"play turned right, ship below", 0, {0, -100, 0}, PI + PI / 8},
  };
  for (const Case& c : cases) {
    const float h = ViruvorRicochet::boltHeading(c.viewAngle, c.toShip);
    EXPECT_NEAR(std::cos(h), std::cos(c.heading), 1e-4f) << c.what;
    EXPECT_NEAR(std::sin(h), std::sin(c.heading), 1e-4f) << c.what;
  }
}

TEST(EggLook, FlagsPickTheFrame) {
  struct Case {
    bool a, b;
    int frame;
  } cases[] = {{true, false, 0}, {false, false, 1}, {true, true, 2}, {false, true, 3}};
  for (const Case& c : cases) EXPECT_EQ(Egg::frameOf(c.a, c.b), c.frame) << c.a << c.b;
}
