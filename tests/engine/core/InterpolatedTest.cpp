/*
 * Drives the interpolated scalar, vector and angle types with hand-picked times and checks where
 * they land. A move is set up with setValue and setTarget, then advanced by tick, which adds
 * elapsed time multiplied by the rate to a progress in which 1 is the end of the move. State
 * passes between two objects through a Packet: the same serialize call writes first, and reads
 * after rewindToRead. A peer's malformed state has to fail the packet, while an unknown type in a
 * local object ends the process when it ticks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/InterpolatedAngle.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/core/InterpolatedVector.h"
#include "engine/net/Packet.h"

TEST(InterpolatedValue, LinearMoveClampedOrExtrapolated) {
  struct Case { bool clamp; float third; };
  for (const Case& c : {Case{true, 10.0f}, Case{false, 15.0f}}) {
    InterpolatedValue v(0, 2.0f, false);
    v.bClamp = c.clamp;
    v.setTarget(10.0f, 0.0f);  // a non-positive rate keeps the constructor's 2
    // Progress grows by 0.25 * 2 = 0.5 a tick, so the three ticks reach 0.5, 1.0 and 1.5. At 1.5
    // the clamped value stays at 10, the unclamped one runs on to 15.
    v.tick(0, 0.25);
    EXPECT_FLOAT_EQ(v.value, 5.0f);
    v.tick(0, 0.25);
    EXPECT_FLOAT_EQ(v.value, 10.0f);
    v.tick(0, 0.25);
    EXPECT_FLOAT_EQ(v.value, c.third) << "clamp " << c.clamp;
  }
}

TEST(InterpolatedValue, ZeroRateNeverMoves) {
  InterpolatedValue v(0, 0.0f, false);
  // The -1 is ignored and the constructor's 0 stays, so ten seconds of ticks add no progress.
  v.setTarget(10.0f, -1.0f);
  for (int i = 0; i < 10; ++i) v.tick(0, 1.0);
  EXPECT_FLOAT_EQ(v.value, 0.0f);
}

TEST(InterpolatedValue, AngleModeTurnsTheShortWayAndWraps) {
  InterpolatedValue v(0, 1.0f, true);
  v.setValue(0.1f);
  v.setTarget(6.2f, 0.0f);
  // From 0.1, 6.2 lies 6.1 ahead but only about 0.18 behind, so the target is stored one turn
  // lower, near -0.083.
  EXPECT_NEAR(v.to, 6.2f - TWO_PI_F, 1e-5);
  v.tick(0, 0.5);
  EXPECT_LT(v.value, 0.1f);  // runs backwards through 0
  v.tick(0, 0.5);
  EXPECT_NEAR(v.to, 6.2f, 1e-5);
  EXPECT_NEAR(v.value, 6.2f, 1e-5);  // back in [0, 2*pi) at the end of the move

  struct Case { float in, out; };
  // The last case shows that the range is half open: a full turn becomes 0, not 2*pi.
  for (const Case& c : {Case{-1.0f, 5.2831855f}, Case{7.0f, 0.7168146f}, Case{TWO_PI_F, 0.0f}}) {
    v.setValue(c.in);
    EXPECT_NEAR(v.value, c.out, 1e-5) << c.in;
  }
}

TEST(InterpolatedValue, OutAndBackCurves) {
  EXPECT_NEAR(InterpolatedValue::interpolate(6, 2.0f, 5.0f, 1.0f), 2.0f, 1e-6);  // sine arc ends at from
  EXPECT_NEAR(InterpolatedValue::interpolate(7, 2.0f, 5.0f, 0.5f), 5.0f, 1e-6);  // out and back: to halfway
  EXPECT_NEAR(InterpolatedValue::interpolate(7, 2.0f, 5.0f, 1.0f), 2.0f, 1e-6);
  // Progress 3 is cut to 1 by the clamped form and gives 1; the plain form extends the line to 3.
  EXPECT_NEAR(InterpolatedValue::interpolateClamped(0, 0.0f, 1.0f, 3.0f), 1.0f, 1e-6);
  EXPECT_NEAR(InterpolatedValue::interpolate(0, 0.0f, 1.0f, 3.0f), 3.0f, 1e-6);
}

// Two copies of one move that took the target at different values (peers of different frame
// rates) rest alike once it is over, down to the bytes of their state; an out-and-back curve
// ends where it began, on each its own start.
TEST(InterpolatedValue, AFinishedMoveRestsOnItsTargetWhereverItBegan) {
  auto state = [](InterpolatedValue& v) {
    Packet p;
    v.serializeState(&p);
    return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size()));
  };
  for (int type = 0; type < INTERPOLATION_TYPE_COUNT; ++type) {
    SCOPED_TRACE(type);
    // Types from 6 up return to their start, so they have no common resting value to compare.
    const bool bOutAndBack = type >= 6;
    InterpolatedValue early(type, 1.0f, true), late(type, 1.0f, true);
    for (InterpolatedValue* v : {&early, &late}) {
      v->setValue(0.0f);
      v->setTarget(2.0f, 0.0f);
    }
    // The unequal ticks put the copies at different values before the second target, which gives
    // each its own starting point.
    early.tick(0, 0.01);
    late.tick(0, 0.37);
    for (InterpolatedValue* v : {&early, &late}) v->setTarget(1.5707964f, 0.0f);
    for (int i = 0; i < 3; ++i) {
      early.tick(0, 1.0 / 6.0);
      late.tick(0, 1.0 / 144.0);
    }
    // 200 ticks of 1/60 s add over 3 to the progress at rate 1, so both moves are over whatever
    // came before.
    for (int i = 0; i < 200; ++i) {
      early.tick(0, 1.0 / 60.0);
      late.tick(0, 1.0 / 60.0);
    }
    if (bOutAndBack) {
      EXPECT_NE(early.from, late.from);
      EXPECT_NEAR(early.value, early.from, 1e-5);
      continue;
    }
    // Compared exactly: a rounding remainder from the differing starts would also make the state
    // bytes differ.
    EXPECT_EQ(early.value, 1.5707964f);
    EXPECT_EQ(late.value, 1.5707964f);
    EXPECT_EQ(state(early), state(late));
  }
}

TEST(InterpolatedValueDeathTest, UnknownTypeIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int type : {9, -1}) {
    // Construction accepts the bad type; the tick is what exits.
    InterpolatedValue v(type, 1.0f, false);
    EXPECT_EXIT(v.tick(0, 0.1), testing::ExitedWithCode(255), "Unknown InterpolatedValue type");
  }
}

TEST(InterpolatedValue, StateTravelsAndAPeersBadTypeIsRefused) {
  InterpolatedValue sent(2, 4.0f, false);
  sent.setTarget(8.0f, 0.0f);
  // 0.125 s at rate 4 gives the progress of 0.5 expected on the receiving side.
  sent.tick(0, 0.125);
  Packet out;
  sent.serializeWithType(&out);
  out.rewindToRead();
  InterpolatedValue got(0, 1.0f, false);
  got.serializeWithType(&out);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(got.type, 2);
  EXPECT_FLOAT_EQ(got.rate, 4.0f);
  EXPECT_FLOAT_EQ(got.to, 8.0f);
  EXPECT_FLOAT_EQ(got.progress, 0.5f);

  InterpolatedValue bad(11, 1.0f, false);
  Packet badOut;
  bad.serializeWithType(&badOut);
  badOut.rewindToRead();
  InterpolatedValue receiver(3, 1.0f, false);
  receiver.serializeWithType(&badOut);
  EXPECT_FALSE(badOut.ok());
  // The refused type 11 does not overwrite the receiver's own.
  EXPECT_EQ(receiver.type, 3);
}

TEST(InterpolatedVector, TicksPerComponentAndReplicatesInThePlane) {
  InterpolatedVector v(0, 1.0f);
  v.setValue({1.0f, 2.0f, 3.0f});
  v.setTarget({3.0f, 6.0f, 9.0f});
  v.tick(0, 0.5);
  EXPECT_FLOAT_EQ(v.value.x, 2.0f);
  EXPECT_FLOAT_EQ(v.value.y, 4.0f);
  EXPECT_FLOAT_EQ(v.value.z, 6.0f);
  v.tick(0, 1.0);
  EXPECT_FLOAT_EQ(v.progress, 1.5f);  // the stored progress keeps growing
  EXPECT_FLOAT_EQ(v.value.x, 3.0f);

  Packet out;
  v.serializeState(&out);
  // Writing the state also clears z in the sender's own endpoints, which were 3 and 9 before the
  // call.
  EXPECT_EQ(v.from.z, 0.0f);
  EXPECT_EQ(v.to.z, 0.0f);
  out.rewindToRead();
  InterpolatedVector got(0, 7.0f);
  got.serializeState(&out);
  EXPECT_FLOAT_EQ(got.from.y, 2.0f);
  EXPECT_FLOAT_EQ(got.to.x, 3.0f);
  EXPECT_FLOAT_EQ(got.rate, 7.0f);  // the rate does not travel
}

TEST(InterpolatedAngle, EndpointModes) {
  InterpolatedAngle a;
  a.setEndpoints(6.0f, 0.2f, true);
  EXPECT_NEAR(a.from, 6.0f - TWO_PI_F, 1e-5);
  EXPECT_NEAR(a.to, 0.2f, 1e-6);
  // The start has moved to about -0.283, so halfway to 0.2 is -0.042, which wraps to 6.2418.
  EXPECT_NEAR(a.getValue(0.5f), 6.2418f, 1e-3);

  InterpolatedAngle c;
  c.setEndpoints(4.0f * PI_F32 + 0.1f, 0.0f, false);
  EXPECT_NEAR(c.from, 0.1f, 1e-5);
}

// The values live inside other objects and never have children: a state from a peer that
// brings a child list is refused rather than hanging objects under a member.
TEST(InterpolatedValue, AStateWithChildrenIsRefused) {
  InterpolatedValue value(0, 1.0f, false);
  InterpolatedAngle angle;
  InterpolatedVector vector(0, 1.0f);
  for (OxaBase* v : {static_cast<OxaBase*>(&value), static_cast<OxaBase*>(&angle), static_cast<OxaBase*>(&vector)}) {
    Packet in;
    uint8_t listed = 1;
    in.doBit(listed, 0);
    uint8_t zeros[24] = {};
    in.doBytes(zeros, 24);
    in.rewindToRead();
    v->serializeState(&in);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(v->getFirstChild(), nullptr);
  }
}
