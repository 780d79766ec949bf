#include "platform/timer/PacingTimer.h"

#include <gtest/gtest.h>

using platform::PacingTimer;

TEST(PacingTimer, AutoResetEventAndOneShot) {
  PacingTimer timer;
  EXPECT_EQ(timer.wait(0), PacingTimer::WAIT_TIMEOUT);  // not signalled at creation
  timer.setEvent();
  EXPECT_EQ(timer.wait(0), PacingTimer::WAIT_SIGNALLED);
  EXPECT_EQ(timer.wait(0), PacingTimer::WAIT_TIMEOUT);  // the wait cleared it

  ASSERT_TRUE(timer.start(2));
  EXPECT_EQ(timer.wait(1000), PacingTimer::WAIT_SIGNALLED);
  EXPECT_EQ(timer.wait(5), PacingTimer::WAIT_TIMEOUT);  // one shot: it does not fire again

  // A later shot replaces one still pending.
  ASSERT_TRUE(timer.start(60000));
  ASSERT_TRUE(timer.start(0));
  EXPECT_EQ(timer.wait(1000), PacingTimer::WAIT_SIGNALLED);
}
