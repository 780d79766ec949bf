#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <vector>

#include "engine/core/BasicLink.h"
#include "engine/core/Oxa.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A sphere with its path of this frame, as update leaves it.
std::unique_ptr<HitSphere> sphereAt(Vector3 now, float radius, Vector3 before) {
  auto s = std::make_unique<HitSphere>();
  s->position = now;
  s->previousPosition = before;
  s->radius = radius;
  return s;
}
std::unique_ptr<HitSphere> restingAt(Vector3 at, float radius) { return sphereAt(at, radius, at); }

}  // namespace

// The fast sphere's samples lie at most a diameter apart: radius 10 from (100, 0) to (0, 0)
// is tested at x = 0, 16.7, ..., 83.3 (n = 6), never at its previous centre.
TEST(HitSphereSweep, SamplesTheFramesPathOneDiameterApart) {
  const auto fast = sphereAt({0, 0, 0}, 10, {100, 0, 0});
  struct Case {
    Vector3 target;
    float radius;
    bool hit;
  } cases[] = {
      {{50, 0, 0}, 5, true},        // sample at 50 lies inside
      {{50, 16, 0}, 5, false},      // nearest sample 16 away: not less than 15
      {{50, 14.9f, 0}, 5, true},    // just inside the reach of the sample at 50
      {{100, 0, 0}, 0.5f, false},   // the previous centre itself is not sampled again
      {{91, 0, 0}, 0.5f, true},     // within 10.5 of the last sample (83.3)
      {{8.3f, 13.5f, 0}, 5, false}, // between samples 0 and 16.7, beyond reach of both
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fast->testAgainstPoint(c.target, c.radius), c.hit) << c.target.x << "," << c.target.y;
    const auto other = restingAt(c.target, c.radius);
    EXPECT_EQ(fast->testAgainstSphere(*other), c.hit) << c.target.x << "," << c.target.y;
  }
}

// At rest the swept tests are the overlap test, strictly: touching is no hit; a sphere of
// radius 0 never hits, not even when it sits inside the target.
TEST(HitSphereSweep, RestingAndDegenerateSpheres) {
  const auto still = restingAt({0, 0, 0}, 10);
  EXPECT_FALSE(still->overlaps({15, 0, 0}, 5));
  EXPECT_FALSE(still->testAgainstPoint({15, 0, 0}, 5));
  EXPECT_FALSE(still->testAgainstPoint({0, -15, 0}, 5));
  EXPECT_TRUE(still->testAgainstPoint({14.99f, 0, 0}, 5));
  EXPECT_TRUE(still->testAgainstPoint({0, 0, 0}, 0));
  // Moving less than a diameter: only the current position counts.
  const auto slow = sphereAt({0, 0, 0}, 10, {19, 0, 0});
  EXPECT_FALSE(slow->testAgainstPoint({30, 0, 0}, 5));
  EXPECT_TRUE(slow->testAgainstPoint({14, 0, 0}, 5));

  const auto point = restingAt({0, 0, 0}, 0);
  EXPECT_FALSE(point->testAgainstPoint({0, 0, 0}, 5));
  EXPECT_FALSE(point->testAgainstPoint({1, 0, 0}, 5));
  const auto movingPoint = sphereAt({0, 0, 0}, 0, {50, 0, 0});
  EXPECT_FALSE(movingPoint->testAgainstPoint({25, 0, 0}, 5));
}

// Beam of length 100, half width 2, along +x from the origin.
TEST(HitSphereBeam, ReportsWhereTheBeamEntersTheSphere) {
  struct Case {
    const char* what;
    Vector3 centre;
    float radius;
    bool hit;
    float distance;
  } cases[] = {
      {"on the axis: the near surface", {50, 0, 0}, 10, true, 40},
      {"ten off the axis: the foot point", {50, 10, 0}, 10, true, 50},
      {"ten off the other side", {50, -10, 0}, 10, true, 50},
      {"five off the axis", {50, 5, 0}, 10, true, 42.5f},
      {"just beyond reach sideways", {50, 12, 0}, 10, false, 0},
      {"behind the origin", {-5, 0, 0}, 3, false, 0},
      {"the origin inside the sphere", {-5, 0, 0}, 10, true, 0},
      {"beyond the far end", {111, 0, 0}, 10, false, 0},
  };
  for (const Case& c : cases) {
    const auto s = restingAt(c.centre, c.radius);
    float distance = -1, angle = -1;
    ASSERT_EQ(s->testSwept({0, 0, 0}, 0.0f, 100, 2, false, &distance, &angle), c.hit) << c.what;
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4) << c.what;
    }
    // Without outputs the answer is the same.
    EXPECT_EQ(s->testSwept({0, 0, 0}, 0.0f, 100, 2, false, nullptr, nullptr), c.hit) << c.what;
  }
  // The hit point's direction from the centre: straight back along the beam for a central hit,
  // and toward the origin when the origin is inside.
  float distance = 0, angle = 0;
  ASSERT_TRUE(restingAt({50, 0, 0}, 10)->testSwept({0, 0, 0}, 0.0f, 100, 2, false, &distance, &angle));
  EXPECT_NEAR(std::fabs(angle), PI, 1e-5);
  ASSERT_TRUE(restingAt({0, -4, 0}, 10)->testSwept({0, 0, 0}, 0.0f, 100, 2, false, &distance, &angle));
  EXPECT_NEAR(angle, PI / 2, 1e-5);
  // A hit point past the beam's end is refused after the distance was written.
  distance = -1;
  EXPECT_FALSE(restingAt({105, 10, 0}, 10)->testSwept({0, 0, 0}, 0.0f, 100, 2, false, &distance, nullptr));
  EXPECT_NEAR(distance, 105.0f, 1e-4);
}

// A sphere that jumped over the beam's line in one frame is hit only when crossing is asked
// for, at the interpolated distance and with the beam's reverse direction.
TEST(HitSphereBeam, CrossingTheLineInOneFrame) {
  const auto jumper = sphereAt({60, -30, 0}, 5, {60, 30, 0});
  EXPECT_FALSE(jumper->testSwept({0, 0, 0}, 0.0f, 100, 2, false, nullptr, nullptr));
  float distance = 0, angle = 0;
  ASSERT_TRUE(jumper->testSwept({0, 0, 0}, 0.0f, 100, 2, true, &distance, &angle));
  EXPECT_NEAR(distance, std::hypot(60.0f, 30.0f), 1e-3);
  EXPECT_NEAR(angle, PI, 1e-6);
  // Staying on one side is no crossing.
  EXPECT_FALSE(sphereAt({60, 30, 0}, 5, {60, 60, 0})->testSwept({0, 0, 0}, 0.0f, 100, 2, true, nullptr, nullptr));
  // A turned beam: up the screen from (10, 10).
  const auto across = sphereAt({-20, 60, 0}, 5, {40, 60, 0});
  EXPECT_TRUE(across->testSwept({10, 10, 0}, PI / 2, 100, 2, true, nullptr, nullptr));
}

// Cone with its apex at the origin along +y.
TEST(HitSphereCone, SpreadAndCrossing) {
  struct Case {
    const char* what;
    Vector3 centre;
    float radius;
    float spread;
    bool hit;
  } cases[] = {
      {"spread 0: rim reaches the axis", {9, 100, 0}, 10, 0.0f, true},
      {"spread 0: rim touches the axis", {10, 100, 0}, 10, 0.0f, false},
      {"spread 0: beside the axis", {30, 100, 0}, 10, 0.0f, false},
      {"90 degrees: inside the opening", {60, 100, 0}, 1, PI / 2, true},
      {"90 degrees: outside the opening", {120, 100, 0}, 1, PI / 2, false},
      {"behind the apex", {0, -5, 0}, 10, PI, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(restingAt(c.centre, c.radius)->testHelper({0, 0, 0}, PI / 2, c.spread, false), c.hit) << c.what;
  const auto across = sphereAt({-30, 100, 0}, 5, {30, 100, 0});
  EXPECT_FALSE(across->testHelper({0, 0, 0}, PI / 2, 0.0f, false));
  EXPECT_TRUE(across->testHelper({0, 0, 0}, PI / 2, 0.0f, true));
  // It came from behind the apex: no crossing counts.
  EXPECT_FALSE(sphereAt({-30, 100, 0}, 5, {30, -1, 0})->testHelper({0, 0, 0}, PI / 2, 0.0f, true));
}

// The debug colour's rules, each later one overriding the earlier.
TEST(HitSphereDebug, ColourRulesOverrideInOrder) {
  Oxa engine;  // its frame count paces the blink
  auto s = std::make_unique<HitSphere>();
  EXPECT_EQ(s->debugColor(), 0xff40ff00u);
  s->bPrimary = true;
  EXPECT_EQ(s->debugColor(), 0xffffff00u);
  // A sphere that takes no damage blinks: red on even engine frames, yellow on odd ones.
  s->damageFactor = 0;
  const struct {
    int32_t frame;
    uint32_t colour;
  } blinks[] = {{0, 0xffff0000u}, {1, 0xffffff00u}, {2, 0xffff0000u}, {7, 0xffffff00u}, {1000, 0xffff0000u}};
  for (const auto& b : blinks) {
    engine.frameCount = b.frame;
    EXPECT_EQ(s->debugColor(), b.colour) << "frame " << b.frame;
  }
  s->bEnabled = false;
  for (const int32_t frame : {0, 1}) {
    engine.frameCount = frame;
    EXPECT_EQ(s->debugColor(), 0xff800000u) << "frame " << frame;
  }
}

// The marked sphere is the first one of the object's spheres whose primary flag is set, in
// attachment order; an object with none marked, or with no spheres, has none.
TEST(HitSphereMarked, FirstPrimarySphereOfTheObject) {
  struct Case {
    const char* what;
    std::vector<bool> primary;
    int marked;  // index, -1 for none
  } cases[] = {{"no spheres", {}, -1},
               {"none marked", {false, false}, -1},
               {"the only one", {true}, 0},
               {"the first of two marked", {false, true, true}, 1},
               {"marked last", {false, false, true}, 2}};
  for (const Case& c : cases) {
    GameObject owner;
    std::vector<HitSphere*> spheres;
    for (bool primary : c.primary) {
      auto* s = new HitSphere();
      s->bPrimary = primary;
      BasicLink::append(s, &owner.hitSpheres);
      spheres.push_back(s);
    }
    EXPECT_EQ(owner.findMarkedHitSphere(), c.marked < 0 ? nullptr : spheres[size_t(c.marked)]) << c.what;
  }
}
