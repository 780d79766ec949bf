// The removal step: the owner goes on every peer once the step becomes current, and not before.
#include <gtest/gtest.h>

#include "MotionTestSupport.h"
#include "game/movers/MoverRemove.h"
#include "game/movers/MoverWait.h"

using gametest::GameHarness;
using motiontest::framesFor;
using motiontest::make;
using motiontest::TestPilot;

TEST(MoverRemoveStep, OwnerGoesOnEveryPeerWhenTheStepIsReached) {
  GameHarness h(2);
  TestPilot* pilot = nullptr;
  h.asServer([&] {
    pilot = TestPilot::spawn(h.server->root);
    MoverSequence::placeAt(pilot->sequence, {10, 20, 0}, 0.0f, nullptr);
    auto* wait = make<MoverWait>();
    MoverWait::setDuration(wait, 0.5);
    MoverSequence::addMover(pilot->sequence, wait);
    MoverSequence::addMover(pilot->sequence, make<MoverRemove>());
  });
  // The id is taken while the pilot still exists; the later checks look it up by id and never
  // touch the pointer, which is stale once the owner is removed.
  const auto uid = static_cast<uint32_t>(pilot->objectUID);
  h.frames(framesFor(0.3));
  // The casts give the braced list one element type, which its deduction needs.
  for (auto* role : {static_cast<NetRole*>(h.server.get()), static_cast<NetRole*>(h.clients[0].get()),
                     static_cast<NetRole*>(h.clients[1].get())})
    EXPECT_NE(role->findObject(uid), nullptr) << "not while the wait runs";
  // 0.3 s plus 0.5 s makes 0.8 s, which is 0.3 s past the 0.5 s wait and leaves time for the
  // removal to reach both clients.
  h.frames(framesFor(0.5));
  EXPECT_EQ(h.server->findObject(uid), nullptr);
  for (auto& c : h.clients) EXPECT_EQ(c->findObject(uid), nullptr);
  EXPECT_EQ(h.divergence(), "");
}
