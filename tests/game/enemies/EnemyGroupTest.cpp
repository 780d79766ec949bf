#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EnemyTestObjects.h"
#include "game/HostileCallTest.h"
#include "engine/core/ChildIterator.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupDroids.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverSequence.h"
#include "game/core/HitSphere.h"

using enemytest::EnemyField;
using enemytest::TestEnemy;

namespace {

// A group as a wave builds it: made, registered, constructed, post-replicated, into the
// enemy layer.
template <class G>
G* makeGroup(EnemyField& f, const std::function<void(G*)>& construct) {
  G* g = nullptr;
  f.asServer([&] {
    g = new G();
    f.h.server->registerObject(g);
    construct(g);
    OxaBase::netCallPostReplicate(g);
    OxaBase::netCallPostSpawn(g);
    OxaBase::netAddChild(f.gc->enemyLayer, g);
  });
  return g;
}

std::vector<TestEnemy*> fill(EnemyField& f, int n, const std::function<void(Enemy*)>& join) {
  std::vector<TestEnemy*> members;
  for (int i = 0; i < n; ++i) members.push_back(f.spawn({-300.0f + 60.0f * float(i), 100, 0}, 10, 10, join));
  return members;
}

void kill(EnemyField& f, Enemy* e) {
  f.asServer([&] {
    HitSphere::damageOwner(static_cast<HitSphere*>(e->hitSpheres.getFirstChild()), nullptr, 1000, 0, 0, 0, 0);
  });
}

int children(OxaBase* o) {
  int n = 0;
  for (OxaBase* c = o ? o->getFirstChild() : nullptr; c; c = static_cast<OxaBase*>(c->next)) ++n;
  return n;
}

}  // namespace

// A group emptied front to back by more than three deaths rewards every player with 500
// points per member; one death out of order, three members, or members that leave without
// dying give nothing. Either way the emptied group removes itself.
TEST(EnemyGroupChain, BonusForALongChainKilledInOrder) {
  const struct {
    const char* name;
    int members;
    std::vector<int> killOrder;  // indices; members not listed are removed without dying
    int32_t points;
  } cases[] = {
      {"four in order", 4, {0, 1, 2, 3}, 2000},
      {"four, one out of order", 4, {1, 0, 2, 3}, 0},
      {"three in order", 3, {0, 1, 2}, 0},
      {"four that leave", 4, {}, 0},
  };
  for (const auto& c : cases) {
    EnemyField f(2, true);
    auto* g = makeGroup<EnemyGroup>(f, [](EnemyGroup* g) { Enemy::construct(g); });
    const auto uid = static_cast<uint32_t>(g->objectUID);
    auto members = fill(f, c.members, [&](Enemy* e) { EnemyGroup::addMember(g, e); });
    f.frames(2);
    for (int i : c.killOrder) {
      kill(f, members[size_t(i)]);
      f.frames(2);
    }
    if (c.killOrder.empty())
      for (TestEnemy* m : members) f.asServer([&] { m->destroy(); });
    f.frames(3);
    EXPECT_EQ(f.h.server->findObject(uid), nullptr) << c.name;
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, c.points) << c.name;
    EXPECT_EQ(f.h.divergence(), "") << c.name;
  }
}

// Members take the group's intangibility, those already in and those joining later; a group
// that keeps itself when empty stays, and counts as no enemy.
TEST(EnemyGroupMembers, IntangibilityPassesAndAnEmptyGroupMayStay) {
  EnemyField f(2);
  // The removal is the server's rule.
  auto* g = makeGroup<EnemyGroup>(f, [](EnemyGroup* g) {
    Enemy::construct(g);
    g->bRemoveWhenEmpty = false;
  });
  auto first = fill(f, 2, [&](Enemy* e) { EnemyGroup::addMember(g, e); });
  f.frames(2);
  f.asServer([&] { GameObject::setIntangible(g, true); });
  auto later = fill(f, 1, [&](Enemy* e) { EnemyGroup::addMember(g, e); });
  f.frames(2);
  const std::vector<EnemyGroup*> groups = f.copies(g);
  for (TestEnemy* m : {first[0], first[1], later[0]}) {
    const std::vector<TestEnemy*> copies = f.copies(m);
    for (size_t i = 0; i < copies.size(); ++i) {
      EXPECT_TRUE(copies[i]->bIntangible);
      EXPECT_EQ(copies[i]->getParent(), groups[i]);
      EXPECT_EQ(copies[i]->group.get(), groups[i]);
    }
  }
  for (TestEnemy* m : {first[0], first[1], later[0]}) kill(f, m);
  f.frames(3);
  for (EnemyGroup* copy : f.copies(g)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEmpty());
  }
  EXPECT_EQ(g->membersDied, 3);  // the server's count
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->primaryEnemies, 0);
  EXPECT_EQ(f.h.divergence(), "");
}

// A timed queue (0, 2, 3) lets its first enemy in at its first tick and each further one 2 to
// 3 s after the one before; waiting enemies are intangible and outside the tree until then.
TEST(EnemyGroupQueues, TimedQueueReleasesOneAfterAnother) {
  EnemyField f(1);
  auto* q = makeGroup<EnemyGroupTimedQueue>(f, [](EnemyGroupTimedQueue* q) { EnemyGroupTimedQueue::construct(q, 0, 2, 3); });
  auto members = fill(f, 4, [&](Enemy* e) { EnemyGroupTimedQueue::addMember(q, e); });
  // Before the queue has ticked, everybody waits.
  for (TestEnemy* m : members) {
    EXPECT_EQ(m->getParent(), q->getWaiting());
    EXPECT_TRUE(m->bIntangible);
  }
  std::vector<int> releasedAt(members.size(), -1);
  for (int frame = 0; frame < 1200; ++frame) {
    f.frames(1);
    for (size_t i = 0; i < members.size(); ++i)
      if (releasedAt[i] < 0 && members[i]->getParent() == q) releasedAt[i] = frame;
  }
  EXPECT_EQ(releasedAt[0], 0);
  for (size_t i = 1; i < members.size(); ++i) {
    ASSERT_GE(releasedAt[i], 0) << i;
    const double pause = (releasedAt[i] - releasedAt[i - 1]) * gametest::GameHarness::FRAME;
    EXPECT_GE(pause, 2.0 - 1e-9) << i;
    EXPECT_LE(pause, 3.0 + gametest::GameHarness::FRAME) << i;
  }
  const std::vector<EnemyGroupTimedQueue*> queues = f.copies(q);
  for (TestEnemy* m : members) {
    const std::vector<TestEnemy*> copies = f.copies(m);
    for (size_t i = 0; i < copies.size(); ++i) {
      EXPECT_FALSE(copies[i]->bIntangible);
      EXPECT_EQ(copies[i]->getParent(), queues[i]);
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Bounds of 0 let everybody in at once; enemies handed over after the last pause has run out
// enter at the next tick, then after the usual pauses.
TEST(EnemyGroupQueues, TimedQueueRunsDryAndRefills) {
  EnemyField f(1);
  auto* all = makeGroup<EnemyGroupTimedQueue>(f, [](EnemyGroupTimedQueue* q) { EnemyGroupTimedQueue::construct(q, 0.5, 0, 0); });
  auto burst = fill(f, 5, [&](Enemy* e) { EnemyGroupTimedQueue::addMember(all, e); });
  f.run(0.45);
  for (TestEnemy* m : burst) EXPECT_EQ(m->getParent(), all->getWaiting());
  f.run(0.1);
  for (TestEnemy* m : burst) EXPECT_EQ(m->getParent(), all);

  auto* q = makeGroup<EnemyGroupTimedQueue>(f, [](EnemyGroupTimedQueue* q) { EnemyGroupTimedQueue::construct(q, 0, 1, 1); });
  auto first = fill(f, 1, [&](Enemy* e) { EnemyGroupTimedQueue::addMember(q, e); });
  f.run(3.0);  // dry, and its pause has long run out
  auto late = fill(f, 2, [&](Enemy* e) { EnemyGroupTimedQueue::addMember(q, e); });
  f.frames(2);
  EXPECT_EQ(late[0]->getParent(), q);
  EXPECT_EQ(late[1]->getParent(), q->getWaiting());
  f.run(1.05);
  EXPECT_EQ(late[1]->getParent(), q);
  (void)first;
  EXPECT_EQ(f.h.divergence(), "");
}

// A capped queue keeps at most maxActive members in play and lets the next in once a dead
// member has left; with 0 it lets nobody in and keeps the wave open. Waiting enemies count
// as one primary enemy for the whole queue; members count for themselves.
TEST(EnemyGroupQueues, CappedQueueKeepsItsCapAndCountsOnceForTheWaiting) {
  EnemyField f(1);
  auto* q = makeGroup<EnemyGroupCappedQueue>(f, [](EnemyGroupCappedQueue* q) { EnemyGroupCappedQueue::construct(q, 3); });
  auto members = fill(f, 10, [&](Enemy* e) { EnemyGroupCappedQueue::addMember(q, e); });
  f.frames(3);
  EXPECT_EQ(children(q), 3);
  EXPECT_EQ(children(q->getWaiting()), 7);
  EXPECT_EQ(f.gc->primaryEnemies, 1 + 3);
  kill(f, members[0]);
  f.frames(3);
  EXPECT_EQ(children(q), 3);
  EXPECT_EQ(children(q->getWaiting()), 6);
  EXPECT_EQ(members[3]->getParent(), q);

  auto* closed = makeGroup<EnemyGroupCappedQueue>(f, [](EnemyGroupCappedQueue* q) { EnemyGroupCappedQueue::construct(q, 0); });
  fill(f, 2, [&](Enemy* e) { EnemyGroupCappedQueue::addMember(closed, e); });
  f.run(1.0);
  EXPECT_EQ(children(closed), 0);
  EXPECT_EQ(f.gc->primaryEnemies, 1 + 3 + 1);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->primaryEnemies, 1 + 3 + 1);
  EXPECT_EQ(f.h.divergence(), "");
}

// A droid group kills its remaining members, without points, at the tick after its limit of
// deaths; with a limit of 0 at its first tick. Below its limit it lives on, and every peer has
// counted the kill its state copy carries.
TEST(EnemyGroupQueues, DroidGroupEndsItsMembersAtTheLimit) {
  const struct {
    int32_t limit;
    int kills;
    int killed;
  } cases[] = {{2, 2, 5}, {0, 0, 5}, {3, 1, 1}};
  for (auto c : cases) {
    EnemyField f(1, true);
    auto* g = makeGroup<EnemyGroupDroids>(f, [&](EnemyGroupDroids* g) { EnemyGroupDroids::construct(g, c.limit); });
    auto members = fill(f, 5, [&](Enemy* e) { EnemyGroup::addMember(g, e); });
    f.frames(1);
    for (int i = 0; i < c.kills; ++i) {
      kill(f, members[size_t(i)]);
      f.frames(1);
    }
    f.frames(3);
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.enemiesKilled, c.killed) << c.limit;
    for (PlayerInfo* p : f.players()) EXPECT_EQ(p->score, 0);
    EXPECT_EQ(f.h.divergence(), "") << c.limit;
  }
}

// The anchor follows its sequence, keeps its own rotation in facing mode 6 and counts as no
// enemy at all.
TEST(EnemyAnchorPose, FollowsItsSequenceAndCountsAsNoEnemy) {
  EnemyField f(1);
  EnemyAnchor* a = f.spawn<EnemyAnchor>({40, 50, 0}, 0, 0);
  f.frames(2);
  for (EnemyAnchor* copy : f.copies(a)) {
    EXPECT_NEAR(copy->position.x, 40, 0.01f);
    EXPECT_NEAR(copy->position.y, 50, 0.01f);
  }
  f.asServer([&] {
    a->rotation.z = 1.0f;
    MoverSequence::setFacingMode(a->getMoverSequence(), 6);
  });
  f.frames(3);
  EXPECT_EQ(a->rotation.z, 1.0f);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->primaryEnemies, 0);
    EXPECT_EQ(gc->secondaryEnemies, 0);
    EXPECT_EQ(gc->waveStats.enemiesSpawned, 0);
  }
}

namespace {

using hostilecall::Field;

class EnemyGroupMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    timed = new EnemyGroupTimedQueue();
    server.registerObject(timed);
    capped = new EnemyGroupCappedQueue();
    server.registerObject(capped);
    loner = new Enemy();
    server.registerObject(loner);
  }
  EnemyGroupTimedQueue* timed = nullptr;
  EnemyGroupCappedQueue* capped = nullptr;
  Enemy* loner = nullptr;
};

}  // namespace

// The group's and each queue's own copy of the intangibility call take their own class only:
// sent elsewhere it is dropped with a warning; sent to its class it reaches the body that the
// object's call runs.
TEST_F(EnemyGroupMessageTest, OwnIntangibilityCallsTakeTheirOwnClassOnly) {
  const struct {
    const char* call;
    OxaBase* target;
  } wrong[] = {
      {"EnemyGroupTimedQueueSetIntangibleRPC", capped},
      {"EnemyGroupCappedQueueSetIntangibleRPC", timed},
      {"EnemyGroupSetIntangibleRPC", loner},
  };
  for (const auto& c : wrong)
    EXPECT_EQ(wrongClassDrops([&] { deliver(c.call, c.target, {Field::bit(true)}); }), 1) << c.call;
  EXPECT_FALSE(onClient(timed)->bIntangible);
  EXPECT_FALSE(onClient(capped)->bIntangible);
  EXPECT_FALSE(onClient(loner)->bIntangible);

  deliver("EnemyGroupTimedQueueSetIntangibleRPC", timed, {Field::bit(true)});
  deliver("EnemyGroupSetIntangibleRPC", capped, {Field::bit(true)});
  EXPECT_TRUE(onClient(timed)->bIntangible);
  EXPECT_TRUE(onClient(capped)->bIntangible);
  EXPECT_EQ(client.refusedMessages, 0u);
}
