#include <gtest/gtest.h>

#include <vector>

#include "MotionTestSupport.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverPathWeave.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSpin.h"
#include "game/movers/MoverToPoint.h"
#include "game/movers/MoverWait.h"

using gametest::GameHarness;
using motiontest::make;
using motiontest::makePath;
using motiontest::TestPilot;

namespace {

// A wave-like script on the server: pilots on every mover kind, looping and blending, a row
// on one shared looping path and travellers on another, random curves drawn each round.
std::vector<TestPilot*> script(GameHarness& h) {
  std::vector<TestPilot*> pilots;
  NetRole& role = *h.server;
  NetBezierPath* ring = makePath(0, 0.05f, 0.0f);
  OxaBase::netAddChild(role.root, ring);
  NetBezierPath::addPoint(ring, -200, 0, 0, 100);
  NetBezierPath::addPoint(ring, 0, 150, 100, 0);
  NetBezierPath::addPoint(ring, 200, 0, 0, -100);
  NetBezierPath::close(ring);
  NetBezierPath* lane = makePath(2, 0.0f, 0.5f);
  OxaBase::netAddChild(role.root, lane);
  NetBezierPath::addPoint(lane, -300, -100, 50, 50);
  NetBezierPath::addPoint(lane, 300, -50, 50, -50);

  auto pilot = [&](Vector3 at, float heading, int loopMode, int facing) {
    TestPilot* p = TestPilot::spawn(role.root);
    MoverSequence::placeAt(p->sequence, at, heading, nullptr);
    MoverSequence::setLoopMode(p->sequence, loopMode);
    MoverSequence::setFacingMode(p->sequence, facing);
    pilots.push_back(p);
    return p;
  };

  // 1: to a point and back for ever, blending into each leg.
  TestPilot* p = pilot({-100, 100, 0}, 0.0f, 2, 1);
  auto* there = make<MoverToPoint>();
  MoverToPoint::setTarget(there, 120.0f, false, 100, 120);
  Mover::setBlendIn(there, 6, 0.5f);
  auto* back = make<MoverToPoint>();
  MoverToPoint::setTarget(back, 0.5f, true, -100, 100);
  MoverProgress::setEasing(back, 5);
  Mover::setBlendIn(back, 1, 1.0f);
  MoverSequence::addMover(p->sequence, there);
  MoverSequence::addMover(p->sequence, back);

  // 2: a closed own path, then a weave along another, looping.
  p = pilot({0, -100, 0}, 1.0f, 1, 5);
  auto* own = make<MoverPath>();
  MoverProgress::setSpeed(own, 150.0f, false);
  MoverPath::addPoint(own, 0, -100, 80, 0);
  MoverPath::addPoint(own, 100, 0, 0, 80);
  MoverPath::addPoint(own, 0, 100, -80, 0);
  MoverPath::closePath(own);
  auto* weave = make<MoverPathWeave>();
  MoverPathWeave::setup(weave, 0.25f, true, 20.0f, 6.0, 0.0f, 0.5f);
  MoverPath::addPoint(weave, 0, -100, 0, 0);
  MoverPath::addPoint(weave, -150, -50, 0, 0);
  MoverPath::setPathStyle(weave, 1);
  Mover::setBlendIn(weave, 3, 0.25f);
  MoverSequence::addMover(p->sequence, own);
  MoverSequence::addMover(p->sequence, weave);

  // 3: random curves (fractions of the field, then world units), a wait, a spin.
  p = pilot({50, 50, 0}, 0.0f, 1, 2);
  auto* curve = make<MoverRandomCurve>();
  MoverRandomCurve::setup(curve, 0.5f, true, -0.8f, 0.9f, 0.8f, 0.2f, 100.0f);
  auto* wide = make<MoverRandomCurve>();
  MoverRandomCurve::setup(wide, 200.0f, false, -300.0f, 200.0f, 300.0f, 100.0f, 60.0f);
  auto* wait = make<MoverWait>();
  MoverWait::setDuration(wait, 0.75);
  auto* spin = make<MoverSpin>();
  MoverSpin::setSpinSpeed(spin, 3.0f);
  Mover::setLifetime(spin, 1.5);
  MoverSequence::addMover(p->sequence, curve);
  MoverSequence::addMover(p->sequence, wait);
  MoverSequence::addMover(p->sequence, wide);
  MoverSequence::addMover(p->sequence, spin);

  // 4: a Lissajous figure that shrinks away, an attack, a figure for ever.
  p = pilot({-50, 0, 0}, 0.0f, 0, 0);
  auto* figure = make<MoverLissajous>();
  MoverLissajous::setParams(figure, 60.0f, 0.25f, 0.125f, 0.5f);
  auto* attack = make<MoverAttack>();
  MoverAttack::setAttackKind(attack, 2);
  Mover::setLifetime(attack, 0.25);
  auto* forever = make<MoverLissajous>();
  MoverLissajous::setParams(forever, 30.0f, 0.5f, 0.0f, 0.0f);
  MoverSequence::addMover(p->sequence, figure);
  MoverSequence::addMover(p->sequence, attack);
  MoverSequence::addMover(p->sequence, forever);

  // 5: riding on a pilot that orbits (parent frames), then flying off the screen to go.
  TestPilot* carrier = pilots[3];
  p = pilot({0, 0, 0}, 0.0f, 0, 5);
  auto* seat = make<MoverFixed>();
  MoverFixed::setPosition(seat, 20, 0, 0.5f);
  Mover::setParent(seat, carrier);
  Mover::setLifetime(seat, 6.0);
  auto* leave = make<MoverLinear>();
  MoverLinear::setVelocity(leave, 0, -150, true);
  MoverSequence::addMover(p->sequence, seat);
  MoverSequence::addMover(p->sequence, leave);

  // 6: a row of four in slots on the ring, and a traveller along the lane and back.
  auto* row = make<TestPilot>();
  OxaBase::netAddChild(role.root, row);
  for (int i = 0; i < 4; ++i) {
    TestPilot* r = TestPilot::spawn(row);
    auto* slot = make<MoverNetPathSlot>();
    MoverNetPathSlot::setup(slot, ring, 0.125f, 0.25f);
    MoverSequence::addMover(r->sequence, slot);
    pilots.push_back(r);
  }
  p = pilot({0, 0, 0}, 0.0f, 1, 3);
  auto* out = make<MoverAlongNetPath>();
  MoverAlongNetPath::setParams(out, lane, 0.0f, 1.0f, 2, 0.25f);
  auto* home = make<MoverAlongNetPath>();
  MoverAlongNetPath::setParams(home, lane, 1.0f, 0.0f, 0, 0.5f);
  MoverAlongNetPath::setReversed(home, true);
  auto* parked = make<MoverNetPathPoint>();
  MoverNetPathPoint::setParams(parked, ring, 0.5f);
  Mover::setLifetime(parked, 2.0);
  MoverSequence::addMover(p->sequence, out);
  MoverSequence::addMover(p->sequence, home);
  MoverSequence::addMover(p->sequence, parked);

  // 7: waits, then leaves the game quietly.
  p = pilot({150, -150, 0}, 0.0f, 0, 4);
  auto* linger = make<MoverWait>();
  MoverWait::setDuration(linger, 20.0);
  MoverSequence::addMover(p->sequence, linger);
  MoverSequence::addMover(p->sequence, make<MoverIdle>());
  return pilots;
}

}  // namespace

// Every mover kind and two shared paths, for 30 simulated seconds: every peer holds the same
// objects at the same poses with the same replicated generator.
TEST(MotionPeers, EveryMoverKindAgreesAfterThirtySeconds) {
  GameHarness h(2);
  std::vector<TestPilot*> pilots;
  std::vector<int32_t> ids;
  h.asServer([&] { pilots = script(h); });
  for (TestPilot* p : pilots) ids.push_back(p->objectUID);
  const int draws = h.server->random.getIndex();
  for (int second = 0; second < 30; ++second) {
    h.frames(100);
    ASSERT_EQ(h.divergence(), "") << "after " << second + 1 << " s";
  }
  EXPECT_NE(h.server->random.getIndex(), draws);  // the random curves drew every round
  int here = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* mine = dynamic_cast<TestPilot*>(h.server->findObject(static_cast<uint32_t>(ids[i])));
    for (auto& client : h.clients) {
      auto* theirs = dynamic_cast<TestPilot*>(client->findObject(static_cast<uint32_t>(ids[i])));
      ASSERT_EQ(mine == nullptr, theirs == nullptr) << i;
      if (!mine) continue;
      EXPECT_EQ(mine->position.x, theirs->position.x) << i;
      EXPECT_EQ(mine->position.y, theirs->position.y) << i;
      EXPECT_EQ(mine->rotation.z, theirs->rotation.z) << i;
      EXPECT_EQ(mine->attacks, theirs->attacks) << i;
    }
    here += mine != nullptr;
  }
  // The pilot that flew off the screen and the one that went idle are gone everywhere.
  EXPECT_EQ(here, static_cast<int>(ids.size()) - 2);
  EXPECT_EQ(h.server->refusedMessages, 0u);
  for (auto& client : h.clients) EXPECT_EQ(client->refusedMessages, 0u);
}

// A client that joins while everything flies reads every kind's snapshot state: it gets the
// same objects of the same classes and refuses nothing.
TEST(MotionPeers, LateJoinerReadsEverySnapshot) {
  GameHarness h(1);
  h.asServer([&] { script(h); });
  h.frames(500);
  Client* late = h.addClient("Late", GameHarness::FRAME / 2);
  ASSERT_TRUE(h.connectAll());
  h.frames(10);
  EXPECT_EQ(late->refusedMessages, 0u);
  ASSERT_EQ(late->objectMap.size(), h.server->objectMap.size());
  for (auto& [id, o] : h.server->objectMap) {
    OxaBase* mine = late->findObject(static_cast<uint32_t>(id));
    ASSERT_NE(mine, nullptr) << id;
    EXPECT_EQ(mine->getRuntimeClass(), o->getRuntimeClass()) << id;
    if (auto* s = dynamic_cast<MoverSequence*>(o)) {
      auto* copy = dynamic_cast<MoverSequence*>(mine);
      EXPECT_EQ(copy->getCurrent() ? copy->getCurrent()->objectUID : 0, s->getCurrent() ? s->getCurrent()->objectUID : 0);
      EXPECT_EQ(copy->getPrevious() ? copy->getPrevious()->objectUID : 0,
                s->getPrevious() ? s->getPrevious()->objectUID : 0);
      EXPECT_EQ(copy->loopMode, s->loopMode);
    }
    if (auto* p = dynamic_cast<NetBezierPath*>(o)) {
      auto* copy = dynamic_cast<NetBezierPath*>(mine);
      EXPECT_EQ(copy->path.segmentCount(), p->path.segmentCount());
      EXPECT_EQ(copy->path.style, p->path.style);
      EXPECT_EQ(copy->bLooping, p->bLooping);
    }
  }
  EXPECT_TRUE(late->random == h.server->random);
}
