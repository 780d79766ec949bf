#include <gtest/gtest.h>

#include "EnemyTestObjects.h"
#include "game/enemies/EnemyDamageStage.h"
#include "game/core/HitSphere.h"

using enemytest::EnemyField;
using enemytest::TestStagedEnemy;

// The stage of the remaining hit points: equal steps of maxHitPoints / stages (truncated), 0
// above the maximum, the last stage from the start when the step is 0; a class without stages
// (a base class a peer may name) stays at stage 0.
TEST(DamageStageRule, StageOfTheRemainingHitPoints) {
  const struct {
    int32_t hitPoints, maxHitPoints, stages, stage;
  } cases[] = {
      {100, 100, 3, 0}, {68, 100, 3, 0}, {67, 100, 3, 1}, {35, 100, 3, 1}, {34, 100, 3, 2}, {-5, 100, 3, 2},
      {150, 100, 3, 0}, {2, 2, 3, 2},    {0, 2, 3, 2},    {3, 2, 3, 0},    {10, 10, 1, 0},  {0, 10, 1, 0},
      {10, 10, 0, 0},   {0, 10, -1, 0},
  };
  for (auto c : cases)
    EXPECT_EQ(EnemyDamageStage::stageFor(c.hitPoints, c.maxHitPoints, c.stages), c.stage)
        << c.hitPoints << " of " << c.maxHitPoints << " in " << c.stages;
}

// On every peer: the skin hook after each damaging hit that does not kill, the change hook
// once per change (a jump of two stages is one change), nothing for a hit without damage;
// a state copy recomputes the stage from the replicated hit points.
TEST(DamageStageRule, HooksRunOnEveryPeer) {
  EnemyField f(1);
  TestStagedEnemy* e = f.spawn<TestStagedEnemy>({0, 0, 0}, 100);
  f.frames(2);
  for (TestStagedEnemy* copy : f.copies(e)) copy->maxHitPoints = 100;  // a kind's construct sets it everywhere
  auto hit = [&](int32_t damage, int32_t kind) {
    f.asServer([&] {
      HitSphere::damageOwner(static_cast<HitSphere*>(e->hitSpheres.getFirstChild()), nullptr, damage, kind, 0, 0, 0);
    });
    f.frames(2);
  };
  const int32_t skinsAtStart = e->skinsApplied;
  hit(10, 0);  // 90: still stage 0
  hit(50, 0);  // 40: stage 2 in one jump
  for (TestStagedEnemy* copy : f.copies(e)) {
    EXPECT_EQ(copy->damageStage, 2);
    EXPECT_EQ(copy->stageChanges, 1);
  }
  EXPECT_EQ(e->skinsApplied - skinsAtStart, 2);
  for (TestStagedEnemy* copy : f.copies(e)) copy->immuneKinds = 4;
  hit(30, 4);
  for (TestStagedEnemy* copy : f.copies(e)) {
    EXPECT_EQ(copy->hitPoints, 40);
    EXPECT_EQ(copy->stageChanges, 1);
  }
  EXPECT_EQ(e->skinsApplied - skinsAtStart, 2);

  // A state copy brings the hit points and runs the post-replicate call: the stage follows.
  Client& client = *f.h.clients[0];
  auto* copy = f.h.on(client, e);
  copy->damageStage = 0;
  const int32_t skins = copy->skinsApplied;
  client.makeCurrent();
  copy->netPostReplicate();
  NetRole::clearCurrent();
  EXPECT_EQ(copy->damageStage, 2);
  EXPECT_EQ(copy->skinsApplied, skins + 1);
  EXPECT_EQ(f.h.divergence(), "");
}
