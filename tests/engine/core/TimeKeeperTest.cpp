/*
 * Checks the engine's time keeper and frame timer against a clock that moves only when a test
 * moves it, so elapsed times can be compared almost exactly. A test sets the clock, starts the
 * time service through the fixture, advances one or both time sources and reads the result from
 * the keeper, the frame timer or the log. Start-up takes the origin, so clock settings that matter
 * to it must come before the first keeper access. The last test runs on real time instead and
 * checks only a lower bound.
 */
#include "engine/core/TimeKeeper.h"

#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "engine/core/OxaTimer.h"
#include "platform/timer/Clock.h"

using namespace archivetest;

namespace {

// Clocks a test sets by hand: a 1 MHz counter and a millisecond clock; sleeps only count.
struct FakeClock : platform::ClockSource {
  // Starts away from zero, so a keeper that forgot to subtract its origin would report 5 s at
  // start-up.
  int64_t ticks = 5000000;
  int64_t frequency = 1000000;
  uint32_t ms = 700;
  std::vector<uint32_t> sleeps;
  bool sleepAdvances = false;
  int64_t counter() override { return ticks; }
  int64_t counterFrequency() override { return frequency; }
  uint32_t milliseconds() override { return ms; }
  void sleep(uint32_t n) override {
    sleeps.push_back(n);
    // Unless switched on, a sleep takes no time: start-up asks for 1 ms, sees 0 pass and logs an
    // accuracy of -1.000 ms.
    if (sleepAdvances) advance(n / 1000.0);
  }
  // Both clocks move on together by the given seconds.
  void advance(double seconds) {
    ticks += static_cast<int64_t>(seconds * frequency);
    ms += static_cast<uint32_t>(seconds * 1000.0 + 0.5);
  }
};

class TimeKeeping : public ArchiveTest {
 protected:
  // Tests call this repeatedly and rely on later calls returning the same keeper with its state; a
  // fresh one needs the service stopped first.
  TimeKeeper& keeper() {
    engineservices::Options o = options;
    o.clock = &clock;
    engineservices::start(engine, engineservices::TIME, o);
    return *engine.pTimeKeeper;
  }
  void TearDown() override {
    // The service goes first, while the clock it was given still exists.
    engineservices::stop(engine, engineservices::TIME);
    ArchiveTest::TearDown();
  }
  FakeClock clock;
};

}  // namespace

TEST_F(TimeKeeping, StartUpLogAndOrigin) {
  keeper();
  EXPECT_TRUE(keeper().bHasCounter);
  EXPECT_EQ(keeper().getTime(), 0.0);
  EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{1, 1}));
  std::string l = log();
  for (const char* line : {"TimeKeeper::TimeKeeper(): Starting...", "wPeriodMin=1", "Using a timer granularity of 1 ms.",
                           "Created high performance counter, 1000000 Hz.", "Sleep() accuracy: -1.000 ms.",
                           "getTickCount() origin: 700.", "TimeKeeper::TimeKeeper(): Started."})
    EXPECT_NE(l.find(line), std::string::npos) << line;
  clock.advance(1.5);
  EXPECT_DOUBLE_EQ(keeper().getTime(), 1.5);
}

TEST_F(TimeKeeping, CounterNeverRunsBackwards) {
  clock.advance(2.0);
  keeper();
  clock.advance(1.0);
  EXPECT_DOUBLE_EQ(keeper().getPhysicalTime(), 1.0);
  clock.ticks -= 400000;
  EXPECT_DOUBLE_EQ(keeper().getPhysicalTime(), 1.0);
  // Time is held at its highest reading, not re-based: 0.4 s back and 0.5 s forward give 1.1 s,
  // not 1.5 s.
  clock.ticks += 500000;
  EXPECT_DOUBLE_EQ(keeper().getPhysicalTime(), 1.1);
}

TEST_F(TimeKeeping, CalibratesOnceAfterTenSeconds) {
  keeper();
  // The counter runs 10 % fast against the millisecond clock.
  clock.ticks += 10000000;
  clock.ms += 9091;
  EXPECT_DOUBLE_EQ(keeper().getPhysicalTime(), 10.0);  // exactly 10 s: not yet
  EXPECT_FALSE(keeper().bCalibrated);
  // Now 11 s on the counter against 10.000 s in milliseconds, a drift of 0.1. The reading that
  // triggers calibration still returns the uncorrected 11.0.
  clock.ticks += 1000000;
  clock.ms += 909;
  const double before = keeper().getPhysicalTime();
  EXPECT_DOUBLE_EQ(before, 11.0);
  EXPECT_TRUE(keeper().bCalibrated);
  EXPECT_NE(log().find("TimeKeeper::getPhysicalTime(): WARNING: Skew is too great. Calibrating..."), std::string::npos);
  // Continuous at the adjustment, then at the millisecond clock's rate.
  EXPECT_NEAR(keeper().getPhysicalTime(), before, 1e-6);
  // At the corrected rate 1.1 million ticks make one second.
  clock.ticks += 1100000;
  EXPECT_NEAR(keeper().getPhysicalTime(), before + 1.0, 1e-6);
  const double period = keeper().timerPeriod;
  clock.ticks += 50000000;
  clock.ms += 1;
  keeper().getPhysicalTime();
  EXPECT_EQ(keeper().timerPeriod, period);  // never a second calibration
}

TEST_F(TimeKeeping, DriftOfExactlyTwoPercentIsAccepted) {
  keeper();
  clock.ticks += 12750000;  // 12.75 s on the counter
  clock.ms += 12500;        // 12.5 s on the millisecond clock: a drift of 0.02
  EXPECT_DOUBLE_EQ(keeper().getPhysicalTime(), 12.75);
  // The check counts as done even though the period stays unchanged.
  EXPECT_TRUE(keeper().bCalibrated);
  EXPECT_EQ(keeper().timerPeriod, 1e-6);
  EXPECT_EQ(log().find("Skew is too great"), std::string::npos);
  EXPECT_NE(log().find("QueryPerformanceCounter() drift: 2.000000000%"), std::string::npos);
}

TEST_F(TimeKeeping, WithoutCounterTheMillisecondClockServesAndWraps) {
  clock.frequency = 0;
  clock.ms = 0xFFFFFF00u;
  keeper();
  EXPECT_FALSE(keeper().bHasCounter);
  EXPECT_NE(log().find("QueryPerformanceFrequency failed (no high-performance counter available)."), std::string::npos);
  // 0xFFFFFF00 + 0x200 wraps to 0x100, but the unsigned difference is still 512 ms.
  clock.ms += 0x200;  // wraps past 2^32
  EXPECT_DOUBLE_EQ(keeper().getTime(), 0.512);
}

TEST_F(TimeKeeping, DiscardsStretchesThatDoNotTick) {
  struct Case {
    bool tickWhilePaused;
    double expected;  // engine time after 5 s running, 20 s paused, 7 s frozen, 5 s running
  };
  for (const Case& c : {Case{false, 10.0}, Case{true, 30.0}}) {
    engine.bTickWhilePaused = c.tickWhilePaused;
    // Each case needs a new keeper, with a new origin and nothing discarded yet.
    engineservices::stop(engine, engineservices::TIME);
    keeper();
    clock.advance(5.0);
    keeper().onOXAmodeChange(3, 2);
    clock.advance(20.0);
    keeper().onOXAmodeChange(2, 1);
    clock.advance(7.0);
    // Of 37 s in all, the first case drops 20 + 7 and keeps 10; the second drops only the 7 frozen
    // seconds and keeps 30.
    keeper().onOXAmodeChange(1, 2);
    keeper().onOXAmodeChange(2, 3);
    clock.advance(5.0);
    EXPECT_NEAR(keeper().getTime(), c.expected, 1e-9) << c.tickWhilePaused;
  }
  EXPECT_NE(log().find("TimeKeeper::onOXAmodeChange(): Starting to discard time at 5.000."), std::string::npos);
  EXPECT_NE(log().find("Discarded time is now 27.000."), std::string::npos);
  EXPECT_NE(log().find("Discarded time is now 7.000."), std::string::npos);
}

using FramePacing = TimeKeeping;

TEST_F(FramePacing, OverrunFrameDoesNotWait) {
  keeper();
  engine.timer.setFrameDuration(0.02);
  clock.advance(0.035);
  engine.timer.wait();
  // Positive means late: 0.035 s spent on a 0.02 s budget.
  EXPECT_NEAR(engine.timer.accuracy, 0.015, 1e-9);
  EXPECT_DOUBLE_EQ(engine.timer.previousFrameStart, 0.0);
  EXPECT_NEAR(engine.timer.frameStart, 0.035, 1e-9);
  EXPECT_EQ(clock.sleeps.size(), 2u);  // only the two of start-up
}

TEST_F(FramePacing, OldSystemSleepsTheTruncatedRemainder) {
  keeper();
  // Set after start-up, so its two sleeps don't move the clock.
  clock.sleepAdvances = true;
  engine.osName = "Windows95";
  engine.timer.setFrameDuration(0.0105);
  engine.timer.wait();
  ASSERT_EQ(clock.sleeps.size(), 3u);
  // 10.5 ms is cut to a whole 10, so the frame ends 0.5 ms early.
  EXPECT_EQ(clock.sleeps.back(), 10u);
  EXPECT_NEAR(engine.timer.accuracy, -0.0005, 1e-9);
  EXPECT_NEAR(engine.timer.frameStart, 0.010, 1e-9);
  EXPECT_EQ(engine.timer.frameDuration, 0.0105);
}

TEST(FramePacingReal, OneShotTimerWaitsOutTheBudget) {
  Oxa engine;
  engine.pTimeKeeper = new TimeKeeper();
  engine.timer.setFrameDuration(0.015);
  for (int frame = 0; frame < 3; ++frame) {
    engine.timer.wait();
    // Allows 1 ms of earliness and no upper limit, since a busy machine may stretch a frame.
    EXPECT_GE(engine.timer.frameStart - engine.timer.previousFrameStart, 0.014) << frame;
  }
  delete engine.pTimeKeeper;
}
