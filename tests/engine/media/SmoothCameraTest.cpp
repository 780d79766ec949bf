/*
 * Drives a SmoothCamera in fixed time steps and checks where it stands. Its moves are GameCamera
 * keys added as children: each glides on from where the one before it leads, and a key is dropped
 * once its successor has arrived. jumpTo discards the keys and sets a new resting point.
 */
#include "engine/media/SmoothCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/GameCamera.h"

namespace {
// The 1e-9 keeps rounding in the summed steps from adding one tick too many.
void run(SmoothCamera& cam, double seconds, double dt = 0.01) {
  for (double t = 0; t < seconds - 1e-9; t += dt) cam.lateTick(t, dt);
}
int keys(const SmoothCamera& cam) { return BasicLink::count(&cam); }
}  // namespace

TEST(SmoothCameraTest, WithoutMovesItStaysAtItsBasePoint) {
  SmoothCamera cam;
  const Vector3 base = cam.basePoint;
  run(cam, 1.0);
  EXPECT_EQ(cam.position, base);
  cam.jumpTo(10, 20, -300);
  run(cam, 1.0);
  EXPECT_EQ(cam.position, Vector3(10, 20, -300));
  EXPECT_EQ(cam.target.x, 10.0f);
  EXPECT_EQ(cam.target.y, 20.0f);
}

TEST(SmoothCameraTest, KeysGlideInTurnAndADelayHoldsOnlyItsOwnKey) {
  SmoothCamera cam;
  cam.jumpTo(0, 0, -400);
  auto* first = new GameCamera(100, 0, -400);
  auto* second = new GameCamera(100, 50, -400);
  // The delay runs alongside the first key's one-second glide and ends as that key arrives. At 1.5
  // s the second is therefore half way, at y = 25; a wait begun only at 1.0 s would leave y at 0.
  second->delay = 1.0;
  cam.addChild(first);
  cam.addChild(second);
  run(cam, 0.5);
  // Style 6 is the sine ease-in-out: half way in time is half way in space.
  EXPECT_NEAR(cam.position.x, 50.0f, 0.5f);
  EXPECT_NEAR(cam.position.y, 0.0f, 1e-4f);
  run(cam, 0.5);
  EXPECT_NEAR(cam.position.x, 100.0f, 1e-3f);
  EXPECT_EQ(keys(cam), 2) << "the first stays until the second arrives";
  run(cam, 0.5);
  EXPECT_NEAR(cam.position.x, 100.0f, 1e-3f);
  EXPECT_NEAR(cam.position.y, 25.0f, 1.0f) << "the second glides on from the first's target";
  // The total is now 2.05 s, just past the second key's arrival at 2.0 s, so rounding cannot
  // decide the result.
  run(cam, 0.55);
  EXPECT_NEAR(cam.position.y, 50.0f, 1e-3f);
  EXPECT_EQ(keys(cam), 1);
  EXPECT_EQ(cam.getFirstChild(), second);
  run(cam, 1.0);
  EXPECT_EQ(keys(cam), 1) << "the last key holds the camera at its target";
  EXPECT_NEAR(cam.position.y, 50.0f, 1e-3f);
}

TEST(SmoothCameraTest, JumpToDropsEveryMove) {
  SmoothCamera cam;
  cam.addChild(new GameCamera(500, 500, -400));
  run(cam, 0.3);
  cam.jumpTo(-7, 3, -400);
  EXPECT_EQ(keys(cam), 0);
  cam.lateTick(0, 0.01);
  EXPECT_EQ(cam.position, Vector3(-7, 3, -400));
}

// Strength 0.05 for 0.5 s: the roll's amplitude falls linearly from 0.025 and is 0 at the end.
TEST(SmoothCameraTest, ShakeIsADampedRoll) {
  SmoothCamera cam;
  cam.shakeStrength = 0.05;
  cam.shakeDuration = 0.5;
  double maxRoll = 0;
  int signChanges = 0;
  float last = 0;
  for (int i = 0; i < 60; ++i) {
    cam.lateTick(0, 0.01);
    maxRoll = std::max(maxRoll, double(std::fabs(cam.roll)));
    // The last condition leaves out the exact zero at the end, which would count as a change after
    // a negative roll.
    if (i > 0 && (cam.roll < 0) != (last < 0) && cam.roll != 0) ++signChanges;
    last = cam.roll;
  }
  EXPECT_LE(maxRoll, 0.025);
  EXPECT_GT(maxRoll, 0.02);
  EXPECT_EQ(cam.roll, 0.0f);
  // Zero crossings every pi/32 s: about five in half a second.
  EXPECT_GE(signChanges, 4);
  EXPECT_LE(signChanges, 6);
}

TEST(SmoothCameraTest, AKeyArrivesAfterItsDurationAndStays) {
  GameCamera key(1, 2, 3);
  EXPECT_EQ(key.target.x, 1.0f);
  EXPECT_EQ(key.target.y, 2.0f);
  key.duration = 0.5;
  // Steps of 0.125 add up to 0.5 exactly in binary, so no tolerance is needed.
  for (int i = 0; i < 4; ++i) key.tick(0, 0.125);
  EXPECT_EQ(key.progress, 1.0f);
  key.tick(0, 0.125);
  EXPECT_EQ(key.progress, 1.0f);
  EXPECT_EQ(key.elapsed, 0.5);
  GameCamera now(0, 0, 0);
  // There is no duration to divide by, so the first tick must complete the key.
  now.duration = 0;
  now.tick(0, 0.01);
  EXPECT_EQ(now.progress, 1.0f);
}
