/*
 * Checks the free math functions against tables of cases: number text, capped addition, angles and
 * directions, and the point where a ray meets a rectangle's edge. A failed table case prints its
 * inputs where the result alone would not show which one broke. The number text depends on the
 * current language, which is why the first test sets up an engine with a Language; the others call
 * plain functions.
 */
#include "game/core/GameMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Oxa.h"
#include "text/Language.h"

TEST(GameMath, FormatThousandsByLanguage) {
  Oxa engine;
  auto language = std::make_unique<Language>();
  engine.pLanguage = language.get();
  struct Case { int language; int value; const char* text; };
  // Groups of three are counted from the right, so -100 gets no separator and -1000 does. The
  // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
  for (const Case& c : {Case{0, 0, "0"}, Case{0, 100, "100"}, Case{0, 999, "999"}, Case{0, 1000, "1,000"},
                        Case{0, 1234567, "1,234,567"}, Case{1, 1234567, "1 234 567"}, Case{1, 10000, "10 000"},
                        Case{2, 100000, "100.000"}, Case{2, 1234567, "1.234.567"}, Case{5, 1000, "1 000"},
                        Case{6, 2000000000, "2,000,000,000"}, Case{0, -100, "-100"}, Case{0, -1000, "-1,000"},
                        Case{0, -2147483647 - 1, "-2,147,483,648"}}) {
    language->currentLanguage = c.language;
    EXPECT_EQ(formatThousands(c.value), c.text) << c.language << " " << c.value;
  }
  // The Language was declared after the engine and is destroyed first, so the engine must not keep
  // the pointer.
  engine.pLanguage = nullptr;
}

TEST(GameMath, AddSaturatedHoldsAtTheEnds) {
  constexpr int32_t MAX = INT32_MAX, MIN = INT32_MIN;
  struct Case { int32_t a, b, sum; };
  // MAX + MIN is -1 and must come out exact: only a sum beyond the range is held at an end.
  for (const Case& c : {Case{2, 3, 5}, Case{-2, 3, 1}, Case{MAX - 1, 1, MAX}, Case{MAX, 1, MAX}, Case{MAX, MAX, MAX},
                        Case{1, MAX, MAX}, Case{MIN + 1, -1, MIN}, Case{MIN, -1, MIN}, Case{MIN, MIN, MIN},
                        Case{MAX, MIN, -1}, Case{MAX, -5, MAX - 5}})
    EXPECT_EQ(addSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(GameMath, DirectionsOnTheGlobe) {
  struct Case { float yaw, pitch, x, y, z; };
  for (const Case& c : {Case{0, 0, 0, 0, -1}, Case{1.5707964f, 0, 1, 0, 0}, Case{0, 1.5707964f, 0, 1, 0}}) {
    Vector3 d = anglesToDirection(c.yaw, c.pitch);
    EXPECT_NEAR(d.x, c.x, 1e-6);
    EXPECT_NEAR(d.y, c.y, 1e-6);
    EXPECT_NEAR(d.z, c.z, 1e-6);
  }
  // Neither answer can be 9, so an output left unwritten fails the checks below.
  float yaw = 9, pitch = 9;
  vectorAngle(-1, 0, 0, &yaw, &pitch);
  EXPECT_NEAR(yaw, -1.5707964f, 1e-6);
  EXPECT_NEAR(pitch, 0.0f, 1e-6);
  // Round trip over the open ranges.
  for (float y = -3.1f; y <= 3.14f; y += 0.37f)
    for (float p = -1.5f; p < 1.5f; p += 0.29f) {
      // Pitch runs from -1.5 to about 1.4, short of straight up or down, where x and z vanish and
      // the yaw could not be recovered.
      Vector3 d = anglesToDirection(y, p);
      vectorAngle(d.x, d.y, d.z, &yaw, &pitch);
      EXPECT_NEAR(yaw, y, 2e-5) << y << " " << p;
      EXPECT_NEAR(pitch, p, 2e-5) << y << " " << p;
    }
}

TEST(GameMath, AngleDifferenceTakesTheShortTurn) {
  struct Case { float from, to, diff; };
  // From 0.1 to 6.2 is 6.1 the long way, so the answer is 6.1 - 6.2831853 = -0.1831853. A half
  // turn comes out with the sign opposite to the plain difference.
  for (const Case& c : {Case{0.1f, 6.2f, -0.1831853f}, Case{6.2f, 0.1f, 0.1831853f},
                        Case{-1.5707964f, 4.712389f, 0.0f}, Case{1.0f, 1.0f, 0.0f}, Case{0.0f, 3.1415927f, -3.1415927f},
                        Case{3.1415927f, 0.0f, 3.1415927f}})
    EXPECT_NEAR(angleDifference(c.from, c.to), c.diff, 1e-5) << c.from << " -> " << c.to;
}

TEST(GameMath, RayLeavesThePlayArea) {
  // The order is left, top, right, bottom, with y growing upwards.
  const EdgeRect rect{-400, 300, 400, -300};
  struct Case { float angle, x, y; };
  for (const Case& c : {Case{0, 400, 0}, Case{1.5707964f, 0, 300}, Case{3.1415927f, -400, 0}, Case{-1.5707964f, 0, -300},
                        Case{4.712389f, 0, -300}, Case{std::atan2(300.0f, 400.0f), 400, 300}}) {
    // The 7 is the start's z, which must come back unchanged.
    Vector3 p = projectToRectEdge(&rect, 0, 0, 7, c.angle);
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.angle;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.angle;
    EXPECT_EQ(p.z, 7.0f);
  }
}
