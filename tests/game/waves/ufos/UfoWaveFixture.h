#pragma once
// What the tests of the UFO waves that glide in, attack and glide back share: a UFO's flight as
// the script's four draws give it, the one timed queue they wait in, their glides in and out,
// and a waiting UFO placed at its start.
#include <gtest/gtest.h>

#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"

namespace ufowavetest {

// Where a wave's UFOs turn, in parts of the field's half size: the height in
// [heightFrom, heightFrom + heightSpan) of the half height, the turning point's x, counted
// towards the far side, in [turnFrom, turnFrom + turnSpan) of the half width.
struct Reach {
  float heightFrom, heightSpan, turnFrom, turnSpan;
};

// One UFO's flight: its speed, its side, 10 % beyond its entry edge at its height, and the
// point on its own side where it turns.
struct Flight {
  float speed, side;
  Vector3 start, turn;
};

// The next flight as the script's draws give it, in their order: speed, side, height, turn.
inline Flight nextFlight(NetRandom& r, float hw, float hh, const Reach& reach) {
  Flight e{};
  e.speed = 100.0f + wavetest::drawF(r, 100.0f);
  e.side = wavetest::drawI(r, 2) == 1 ? 1.0f : -1.0f;
  const float y = reach.heightFrom * hh + wavetest::drawF(r, reach.heightSpan * hh);
  const float x = reach.turnFrom * hw + wavetest::drawF(r, reach.turnSpan * hw);
  e.start = Vector3(-e.side * 1.1f * hw, y, 0.0f);
  e.turn = Vector3(e.side * x, y, 0.0f);
  return e;
}

// The turning point within the wave's reach.
inline void expectWithinReach(const Flight& e, float hw, float hh, const Reach& reach) {
  EXPECT_GE(e.side * e.turn.x, reach.turnFrom * hw);
  EXPECT_LT(e.side * e.turn.x, (reach.turnFrom + reach.turnSpan) * hw);
  EXPECT_GE(e.turn.y, reach.heightFrom * hh);
  EXPECT_LT(e.turn.y, (reach.heightFrom + reach.heightSpan) * hh);
}

// The timed queue alone in the enemy layer, releasing one every `from` to `to` seconds.
inline void expectTheQueueAlone(wavetest::WaveField& f, double from, double to, EnemyGroupTimedQueue** queue) {
  *queue = nullptr;
  const std::vector<OxaBase*> layer = wavetest::childrenOf<OxaBase>(f.gc->enemyLayer);
  ASSERT_EQ(layer.size(), 1u) << "the queue alone";
  auto* q = dynamic_cast<EnemyGroupTimedQueue*>(layer[0]);
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->releaseIntervalMin, from, 1e-6);
  EXPECT_NEAR(q->releaseIntervalMax, to, 1e-6);
  *queue = q;
}

// The glide in to the turning point, slowing (easing 2), and the glide back to the start,
// speeding up (easing 1), both at the flight's speed in the field's frame.
inline void expectGlides(const MoverToPoint* in, const MoverToPoint* out, const Flight& e) {
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  for (const MoverToPoint* leg : {in, out}) {
    EXPECT_FALSE(leg->bValueIsRate) << "a speed";
    EXPECT_FLOAT_EQ(leg->value, e.speed);
    EXPECT_EQ(leg->parent.get(), nullptr);
  }
  wavetest::expectPoint(in->to, e.turn, 1e-3f, "the turning point");
  EXPECT_EQ(in->easingStyle, 2);
  wavetest::expectPoint(out->to, e.start, 1e-3f, "back to the start");
  EXPECT_EQ(out->easingStyle, 1);
}

// A UFO still waiting in the queue: nothing of its sequence begun, placed at its start, level,
// in the field's frame. The placement travels as a point of the wire's precision.
inline void expectPlacedAtItsStart(MoverSequence* sequence, const Flight& e) {
  EXPECT_EQ(sequence->getCurrent(), nullptr);
  auto* placed = dynamic_cast<MoverFixed*>(sequence->getPrevious());
  ASSERT_NE(placed, nullptr);
  wavetest::expectPoint(placed->position, e.start, 0.1f, "placed beyond its edge");
  EXPECT_EQ(placed->rotation, 0.0f);
  EXPECT_EQ(placed->parent.get(), nullptr);
}

}  // namespace ufowavetest
