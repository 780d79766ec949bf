#include <gtest/gtest.h>

#include <vector>

#include "EnemyTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletBolt.h"

using enemytest::EnemyField;
using enemytest::TestEnemy;
using sessiontest::TestGameObject;

namespace enemytest {

// An enemy that shoots an energy bolt at a player drawn from the shared generator: its attack
// body runs on every peer, which each make the same bolt under the same id.
class ShootingEnemy : public TestEnemy {
  OXA_DECLARE_CLASS()
  void local_attack(Vector3 at, int32_t kind) override {
    TestEnemy::local_attack(at, kind);
    float heading = 0.0f;
    if (!Enemy::aimAtRandomPlayer(at, &heading)) return;
    GameController* gc = GameController::current();
    auto* bolt = new BulletBolt1c();
    static_cast<NetRole*>(THEROLE)->registerObject(bolt);
    BulletBolt::launch(bolt, at, heading, 300.0f);
    OxaBase::netCallPostReplicate(bolt);
    OxaBase::netCallPostSpawn(bolt);
    OxaBase::netAddChild(gc->enemyShotLayer, bolt);
    ++shots;
  }
  void serializeState(Packet* p) override {
    TestEnemy::serializeState(p);
    p->doInt(shots);
  }
  int32_t shots = 0;
};

RuntimeClass oxaClass_ShootingEnemy(RuntimeClass::hiddenName(0x7e570393u), 0x7e570393u,
                                    makeRegisteredObject<ShootingEnemy>, TestEnemy::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(ShootingEnemy)

}  // namespace enemytest

using enemytest::ShootingEnemy;

namespace {

int bolts(GameController* gc) {
  int n = 0;
  for (ChildIterator it(gc->enemyShotLayer); !it.bEnd; it.advance()) n += dynamic_cast<BulletBolt*>(it.current) ? 1 : 0;
  return n;
}

// Every peer's record points at its copy of the player's ship, as a ship's arrival does.
void giveShip(EnemyField& f, PlayerInfo* player, TestGameObject* ship) {
  std::vector<PlayerInfo*> records = f.copies(player);
  std::vector<TestGameObject*> ships = f.copies(ship);
  for (size_t i = 0; i < records.size(); ++i) records[i]->ship.setTarget(ships[i]);
}

}  // namespace

// An attack aimed at a drawn player makes no bolt when that player has no ship; the draw is
// made all the same, so the peers stay in step.
TEST(EnemyAttackAim, NoShotAtAPlayerWithoutAShip) {
  EnemyField f(2, true);
  const std::vector<PlayerInfo*> players = f.players();
  TestGameObject* ship = f.ship({0, -700, 0}, 20, players[0]);
  giveShip(f, players[0], ship);
  ShootingEnemy* e = f.spawn<ShootingEnemy>({0, 600, 0}, 100);
  f.frames(2);
  for (int i = 0; i < 40; ++i) f.asServer([&] { Enemy::attack(e, e->position, 0); });
  f.frames(2);
  for (ShootingEnemy* copy : f.copies(e)) {
    EXPECT_EQ(copy->attacks, 40);
    EXPECT_EQ(copy->shots, e->shots);
  }
  EXPECT_GT(e->shots, 0);
  EXPECT_LT(e->shots, 40);
  for (GameController* gc : f.controllers()) EXPECT_EQ(bolts(gc), e->shots);
  EXPECT_EQ(f.h.divergence(), "");
}

// The fight: 200 shooting enemies in four timed queues against two ships that fire at them
// and collect what they drop. At the end every peer holds the same objects, scores and
// generator positions.
TEST(EnemyFight, TwoHundredEnemiesAgainstTwoShips) {
  EnemyField f(2, true);
  const std::vector<PlayerInfo*> players = f.players();
  std::vector<TestGameObject*> ships;
  for (size_t i = 0; i < players.size(); ++i) {
    ships.push_back(f.ship({-150.0f + 300.0f * float(i), -250, 0}, 60, players[i]));
    giveShip(f, players[i], ships.back());
  }
  std::vector<uint32_t> queueIds;  // an emptied queue is gone: looked up by id
  std::vector<ShootingEnemy*> enemies;
  for (int q = 0; q < 4; ++q) {
    EnemyGroupTimedQueue* queue = nullptr;
    f.asServer([&] {
      queue = new EnemyGroupTimedQueue();
      f.h.server->registerObject(queue);
      EnemyGroupTimedQueue::construct(queue, 0.1 * q, 0.05, 0.2);
      OxaBase::netCallPostReplicate(queue);
      OxaBase::netCallPostSpawn(queue);
      OxaBase::netAddChild(f.gc->enemyLayer, queue);
    });
    queueIds.push_back(static_cast<uint32_t>(queue->objectUID));
    for (int i = 0; i < 50; ++i) {
      // Inside the view, where shots and drops count.
      const Vector3 at{-380.0f + 15.5f * float(i), 100.0f + 50.0f * float(q), 0.0f};
      ShootingEnemy* e = f.spawn<ShootingEnemy>(at, 30, 12, [&](Enemy* m) {
        auto* s = static_cast<ShootingEnemy*>(m);
        // The server's own table and timer, as a wave sets them.
        s->attackIntervalMin = 1.0;
        s->attackIntervalMax = 3.0;
        s->dropChance[16] = 0.8f;
        s->dropChance[7] = 0.3f;
        s->dropChance[0] = 0.05f;
        s->dropCount[16] = s->dropCount[7] = s->dropCount[0] = 1;
        EnemyGroupTimedQueue::addMember(queue, m);
      });
      enemies.push_back(e);
    }
  }
  f.frames(2);
  // The ships fire: every few frames each damages the oldest enemy in play, front to back.
  for (int frame = 0; frame < 6000; ++frame) {
    if (frame % 3 == 0) {
      f.asServer([&] {
        for (TestGameObject* ship : ships)
          for (uint32_t id : queueIds) {
            auto* q = dynamic_cast<EnemyGroupTimedQueue*>(f.h.server->findObject(id));
            if (!q) continue;
            auto* target = dynamic_cast<Enemy*>(q->getFirstChild());
            while (target && target->bDeleted) target = dynamic_cast<Enemy*>(target->next);
            if (!target) continue;
            auto* sphere = static_cast<HitSphere*>(target->hitSpheres.getFirstChild());
            HitSphere::damageOwner(sphere, ship, 12, 2, target->position.x, target->position.y, 0);
            break;
          }
      });
    }
    f.frames(1);
    if (f.gc->waveStats.enemiesKilled == 200 && !f.gc->collectibleLayer->getFirstChild() &&
        !f.gc->enemyShotLayer->getFirstChild())
      break;
  }
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->waveStats.enemiesSpawned, 200);
    EXPECT_EQ(gc->waveStats.enemiesKilled, 200);
    EXPECT_EQ(gc->waveStats.foodSpawned, f.gc->waveStats.foodSpawned);
    EXPECT_EQ(gc->waveStats.foodCollected, f.gc->waveStats.foodCollected);
    EXPECT_EQ(gc->waveStats.coinsCollected, f.gc->waveStats.coinsCollected);
  }
  EXPECT_GT(f.gc->waveStats.foodSpawned, 100);
  EXPECT_GT(f.gc->waveStats.foodCollected + f.gc->waveStats.coinsCollected, 0);
  EXPECT_EQ(f.gc->collectibleLayer->getFirstChild(), nullptr);
  int32_t shotsTaken = 0;
  for (TestGameObject* s : ships) shotsTaken += static_cast<int32_t>(s->damages.size());
  EXPECT_GT(shotsTaken, 0);
  for (PlayerInfo* p : players) {
    EXPECT_GT(p->score, 0);
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  }
  EXPECT_EQ(f.h.divergence(), "");
}
