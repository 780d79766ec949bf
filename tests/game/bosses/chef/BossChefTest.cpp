// The iron chef: the apron's frames and phase, the glide's two points, the fan's directions and
// its class tree; on a server and two clients the chef built alike with its arms, its 22-second
// script stage by stage with the series counts, the loads and the first fans 22 s and 44 s after
// it is made with the shared draws of a cycle, its ten damage stages with one gift a change, its
// death and points by difficulty, a chef without food frames that throws nothing, one whose arm
// has gone; and state copies and calls no honest server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"
#include "engine/core/BasicLink.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/chef/BossChefA.h"
#include "game/bosses/chef/IronChefArm.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyDamageStage.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectibleGift.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/BulletLaunchFood.h"
#include "game/session/EnemyServices.h"

using wavetest::WaveField;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct ChefField : WaveField {
  explicit ChefField(int clients = 2) : WaveField(clients) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 0;
  }
  BossChefA* makeChef() {
    return spawnEnemy<BossChefA>([](BossChefA* c) { BossChefA::construct(c); });
  }
  // Damage through the body's lower sphere from a player's ship, as a shot deals it.
  void hit(BossChefA* chef, int32_t damage, GameObject* attacker) {
    auto* sphere = static_cast<HitSphere*>(chef->hitSpheres.getFirstChild());
    h.asServer([&] { HitSphere::damageOwner(sphere, attacker, damage, 0, chef->position.x, chef->position.y, 0); });
    h.frames(1);
  }
  // One hit that takes the hit points to `left` or a point below: the damage rule divides by
  // the difficulty and the players.
  void hitDownTo(BossChefA* chef, int32_t left, GameObject* attacker) {
    const double scale = (gc->difficulty + 1) * (1.0 + 0.3 * double(players().size() - 1));
    hit(chef, int32_t(std::ceil(double(chef->hitPoints - left) * scale)) + 1, attacker);
  }
  template <class T>
  static int count(OxaBase* layer) {
    return int(wavetest::childrenOf<T>(layer).size());
  }
};

}  // namespace

// Four frames a second: the frame of the phase's quarter, the last for the end of the cycle;
// a set without frames has none. A step brings the phase back into [0, 1) however long it is.
TEST(BossChef, ApronFramesAndPhase) {
  const struct {
    float phase;
    int frames, frame;
  } frames[] = {{0.0f, 4, 0}, {0.24f, 4, 0}, {0.25f, 4, 1}, {0.5f, 4, 2}, {0.99f, 4, 3}, {0.5f, 2, 1},
                {0.49f, 2, 0}, {0.7f, 1, 0}, {0.3f, 0, -1}};
  for (const auto& c : frames) EXPECT_EQ(BossChef::apronFrame(c.phase, c.frames), c.frame) << c.phase << "/" << c.frames;
  const struct {
    float phase;
    double dt;
    float after;
  } steps[] = {{0.0f, 0.25, 0.25f}, {0.9f, 0.25, 0.15f}, {0.5f, 3.75, 0.25f}, {0.0f, 1.0, 0.0f}, {0.75f, 10.5, 0.25f}};
  for (const auto& s : steps) {
    const float p = BossChef::advanceApron(s.phase, s.dt);
    EXPECT_NEAR(p, s.after, 1e-5f) << s.phase << "+" << s.dt;
    EXPECT_GE(p, 0.0f);
    EXPECT_LT(p, 1.0f);
  }
}

// The glide's end lies within 0.375 w of the middle and between 0.25 h and 0.375 h up; the
// point it passes through as far to the sides and between 0 and 0.375 h, for the draws' ends.
TEST(BossChef, GlidePointsFromTheDraws) {
  const float w = 800.0f, h = 600.0f;
  const struct {
    float a, b, x, y;
  } ends[] = {{-0.75f, 0.5f, -300.0f, 150.0f}, {0.75f, 0.75f, 300.0f, 225.0f}, {0.0f, 0.625f, 0.0f, 187.5f}};
  for (const auto& e : ends) {
    const Vector3 p = BossChef::glideEnd(w, h, e.a, e.b);
    EXPECT_FLOAT_EQ(p.x, e.x);
    EXPECT_FLOAT_EQ(p.y, e.y);
  }
  const struct {
    float c, d, x, y;
  } through[] = {{-0.75f, 0.0f, -300.0f, 0.0f}, {0.75f, 0.75f, 300.0f, 225.0f}, {0.25f, 0.5f, 100.0f, 150.0f}};
  for (const auto& t : through) {
    const Vector3 p = BossChef::glideThrough(w, h, t.c, t.d);
    EXPECT_FLOAT_EQ(p.x, t.x);
    EXPECT_FLOAT_EQ(p.y, t.y);
  }
}

// Ten directions pi/9 apart from pi (left) through 3 pi/2 (down) to 2 pi (right).
TEST(BossChef, FanSpreadsDownwards) {
  const struct {
    int32_t i;
    float angle;
  } cases[] = {{0, PI}, {1, PI + PI / 9.0f}, {4, PI + 4.0f * PI / 9.0f}, {9, 2.0f * PI}};
  for (const auto& c : cases) EXPECT_NEAR(BossChefA::fanAngle(c.i), c.angle, 1e-5f) << c.i;
  for (int32_t i = 0; i < BossChefA::FAN_SIZE; ++i) EXPECT_LT(std::sin(BossChefA::fanAngle(i)), 1e-5f) << "never upwards";
}

// The body under the damage-stage group and the variant under it, under the names their
// messages carry; the arm under the enemy base.
TEST(BossChef, ClassTreeAndNames) {
  RuntimeClassManager::getInstance()->build();
  const struct {
    RuntimeClass* rc;
    RuntimeClass* parent;
    const char* name;
  } cases[] = {{BossChef::staticRuntimeClass(), EnemyGroupDamageStage::staticRuntimeClass(), "_5e02012d"},
               {BossChefA::staticRuntimeClass(), BossChef::staticRuntimeClass(), "_1e42270e"},
               {IronChefArm::staticRuntimeClass(), Enemy::staticRuntimeClass(), "_1f732516"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.rc->parent, c.parent) << c.name;
    EXPECT_EQ(c.rc->name, c.name);
  }
  const struct {
    const char* cppName;
    uint32_t id;
  } messages[] = {{"BossChefConstructRPC", 0x59e036d5}, {"BossChefOnHitRPC", 0x74cf76ff},
                  {"BossChefDieRPC", 0xc052d773},       {"BossChefAConstructRPC", 0xd8369676},
                  {"BossChefAAttackRPC", 0x2611d889},   {"BossChefAOnStateChangeRPC", 0x3909bc35}};
  for (const auto& m : messages) {
    RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(m.id);
    ASSERT_NE(rc, nullptr) << m.cppName;
    EXPECT_EQ(rc->cppName, m.cppName);
  }
}

// Built alike on every peer: 200,000 hit points (in the wave's total too) in ten stages, 25,000
// points, weak to 0x80 and resisting 0x10, a gift in its drop table, eight food frames, two
// spheres, tilted by its flight at mode 2, starting 0.8 h up; its left arm at -56 mirrored and
// turned to pi, its right arm at 56, both bending down to -/+3 pi/8; the script's first stage
// one second on.
TEST(BossChefPeers, IsBuiltAlikeOnEveryPeer) {
  ChefField f;
  BossChefA* chef = f.makeChef();
  f.h.asServer([&] { EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED), 200000); });
  const float h = f.gc->getPlayfieldBounds().top - f.gc->getPlayfieldBounds().bottom;
  for (BossChefA* copy : f.copies(chef)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, 200000);
    EXPECT_EQ(copy->maxHitPoints, 200000);
    EXPECT_EQ(copy->classprop_numDamageStages, 10);
    EXPECT_EQ(copy->basePoints, 25000);
    EXPECT_EQ(copy->weakKinds, 0x80u);
    EXPECT_EQ(copy->resistantKinds, 0x10u);
    EXPECT_EQ(copy->dropChance[Enemy::DROP_GIFT], 1.0f);
    EXPECT_EQ(copy->dropCount[Enemy::DROP_GIFT], 1);
    EXPECT_EQ(copy->foodFrameCount, 8);
    EXPECT_TRUE(copy->bPrimary);
    EXPECT_TRUE(copy->bCountsInStatistics);
    EXPECT_FALSE(copy->bRemoveWhenEmpty);
    EXPECT_EQ(copy->body.pSkin, findSkin("ironchefBody:0"));
    EXPECT_EQ(copy->getMoverSequence()->facingMode, 2);
    EXPECT_NEAR(copy->position.y, 0.8f * h, 1.0f);
    EXPECT_EQ(copy->state, 0);
    const struct {
      float x, y, radius;
    } spheres[] = {{0.0f, -60.0f, 70.0f}, {0.0f, 55.0f, 35.0f}};
    const std::vector<HitSphere*> mine = wavetest::childrenOf<HitSphere>(&copy->hitSpheres);
    ASSERT_EQ(mine.size(), 2u);
    for (size_t k = 0; k < mine.size(); ++k) {
      EXPECT_EQ(mine[k]->localOffset.x, spheres[k].x);
      EXPECT_EQ(mine[k]->localOffset.y, spheres[k].y);
      EXPECT_EQ(mine[k]->localRadius, spheres[k].radius);
    }
    ASSERT_NE(copy->left(), nullptr);
    ASSERT_NE(copy->right(), nullptr);
    EXPECT_EQ(BasicLink::count(copy), 2) << "both arms its members";
    EXPECT_EQ(copy->left()->getParent(), copy);
    EXPECT_TRUE(copy->left()->bMirrored);
    EXPECT_FLOAT_EQ(copy->left()->baseAngle, PI);
    EXPECT_FALSE(copy->right()->bMirrored);
    EXPECT_EQ(copy->right()->baseAngle, 0.0f);
    EXPECT_NEAR(copy->left()->bend.to, 3.0f * PI / 8.0f, 1e-3f);
    EXPECT_NEAR(copy->right()->bend.to, -3.0f * PI / 8.0f, 1e-3f);
    // The shoulders ride with the body, which its flight tilts.
    for (IronChefArm* arm : {copy->left(), copy->right()}) {
      const Vector3 d = arm->armStrip.position - copy->position;
      EXPECT_NEAR(std::hypot(d.x, d.y), std::hypot(56.0f, 10.0f), 0.5f);
      EXPECT_EQ(d.x < 0.0f, arm->bMirrored);
    }
  }
  f.h.run(1.1);
  for (BossChefA* copy : f.copies(chef)) EXPECT_EQ(copy->state, BossChefA::GLIDE);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// The script stage by stage as every peer sees it at the end of a frame (the stages entered at
// once pass within one): a glide of 4 s, a wind-up, three left and two right loads a second
// each, the last right load, the slow glide begun with three double loads of 1.5 s each, the
// tremble and the fan; 22 s a cycle, the series counts as the stages leave them. Without ships
// the loads stay in the hands. The fans of ten come 22 s and 44 s after the chef is made, and a
// cycle draws 39 numbers from the shared generator with two players.
TEST(BossChefPeers, TheTwentyTwoSecondScript) {
  ChefField f;
  BossChefA* chef = f.makeChef();
  struct Change {
    int32_t state;
    double at;
    int32_t series;
  };
  const Change cycle[] = {{1, 1.0, 0},   {2, 5.0, 0},   {3, 6.0, 1},   {4, 7.0, 1},   {3, 8.0, 2},   {4, 9.0, 2},
                          {3, 10.0, 0},  {5, 11.0, 0},  {8, 12.0, 0},  {9, 13.5, 1},  {8, 15.0, 1},  {9, 16.5, 2},
                          {8, 18.0, 2},  {9, 19.5, 0},  {11, 21.0, 0}, {12, 22.0, 0}};
  std::vector<Change> want;
  for (int k = 0; k < 2; ++k)
    for (const Change& c : cycle) want.push_back({c.state, c.at + 22.0 * k, c.series});
  want.push_back({1, 45.0, 0});
  std::vector<Change> seen;
  std::vector<double> fans;
  std::vector<int32_t> drawsAtGlide;
  int32_t last = chef->state;
  int foods = 0;
  double t = f.h.frameTime;  // the construction's frame
  for (int i = 0; i < int(45.5 / f.h.frameTime); ++i) {
    f.h.frame();
    t += f.h.frameTime;
    if (chef->state != last) {
      seen.push_back({last = chef->state, t, chef->throwCount});
      if (last == BossChefA::GLIDE) drawsAtGlide.push_back(f.h.server->random.getIndex());
      if (last == BossChefA::LEFT_LOAD) {
        EXPECT_GE(chef->left()->projectileIndex, 0) << "loaded at " << t;
        EXPECT_NE(chef->left()->target.get(), nullptr) << "set on a player at " << t;
      }
    }
    const int now = ChefField::count<BulletLaunchFood>(f.gc->enemyShotLayer);
    if (now > foods) {
      EXPECT_EQ(now - foods, BossChefA::FAN_SIZE) << "a whole fan at " << t;
      fans.push_back(t);
    }
    foods = now;
  }
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].state, want[i].state);
    EXPECT_NEAR(seen[i].at, want[i].at, 0.05);
    EXPECT_EQ(seen[i].series, want[i].series);
  }
  ASSERT_EQ(fans.size(), 2u) << "fans only, no throws without ships";
  EXPECT_NEAR(fans[0], 22.0, 0.05);
  EXPECT_NEAR(fans[1], 44.0, 0.05);
  ASSERT_EQ(drawsAtGlide.size(), 3u);
  EXPECT_EQ(drawsAtGlide[1] - drawsAtGlide[0], 39);
  EXPECT_EQ(drawsAtGlide[2] - drawsAtGlide[1], 39);
  for (BossChefA* copy : f.copies(chef)) {
    EXPECT_GE(copy->right()->projectileIndex, 0);
    EXPECT_EQ(copy->right()->projectileIndex, copy->left()->projectileIndex) << "the double load's one kind";
    EXPECT_EQ(copy->right()->projectileIndex, chef->right()->projectileIndex);
    EXPECT_NE(copy->right()->target.get(), nullptr);
  }
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// In its wave: each threshold of 20,000 crossed drops one gift, a hit that crosses two drops
// one; the death clears every enemy shot, drops five food items of type 1 and the drop table's
// gift, takes the arms along and gives the killer 25,000 points times 1, 3 or 9.
TEST(BossChefPeers, StagesGiftsAndDeathByDifficulty) {
  const struct {
    int32_t difficulty, factor;
  } cases[] = {{0, 1}, {1, 3}, {2, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    ChefField f;
    for (GameController* gc : f.controllers()) gc->difficulty = c.difficulty;
    f.giveShips();
    PlayerInfo* killer = f.players()[0];
    auto* ship = dynamic_cast<GameObject*>(killer->ship.get());
    ASSERT_TRUE(f.play(99));
    std::vector<BossChefA*> chefs = wavetest::childrenOf<BossChefA>(f.gc->enemyLayer);
    ASSERT_EQ(chefs.size(), 1u);
    BossChefA* chef = chefs[0];
    // Into the field (the drops of a death out of view are not released), before the first
    // load.
    f.h.run(5.2);
    const struct {
      int32_t downTo, stage, gifts;
    } steps[] = {{180000, 1, 1}, {160000, 2, 2}, {150000, 2, 2}, {120000, 4, 3}, {100000, 5, 4},
                 {80000, 6, 5},  {60000, 7, 6},  {40000, 8, 7},  {20000, 9, 8}};
    for (const auto& s : steps) {
      f.hitDownTo(chef, s.downTo, ship);
      f.h.frames(2);
      for (GameController* gc : f.controllers()) EXPECT_EQ(ChefField::count<CollectibleGift>(gc->collectibleLayer), s.gifts) << s.downTo;
      for (BossChefA* copy : f.copies(chef)) {
        EXPECT_EQ(copy->damageStage, s.stage) << s.downTo;
        EXPECT_EQ(copy->damageStage, EnemyDamageStage::stageFor(copy->hitPoints, 200000, 10));
      }
    }
    const int32_t before = killer->score;
    std::vector<uint32_t> ids = {uint32_t(chef->objectUID), uint32_t(chef->left()->objectUID), uint32_t(chef->right()->objectUID)};
    f.hit(chef, 10000000, ship);
    f.h.frames(2);
    for (NetRole* role : f.roles())
      for (uint32_t id : ids) EXPECT_EQ(role->findObject(id), nullptr) << id;
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(ChefField::count<Bullet>(gc->enemyShotLayer), 0) << "every enemy shot cleared";
      EXPECT_EQ(ChefField::count<CollectibleGift>(gc->collectibleLayer), 9) << "no gift for the killing hit's stage";
      std::vector<CollectibleFood*> food = wavetest::childrenOf<CollectibleFood>(gc->collectibleLayer);
      EXPECT_EQ(food.size(), 5u);
      for (CollectibleFood* item : food) EXPECT_EQ(item->foodType, 1);
    }
    EXPECT_EQ(killer->score - before, 25000 * c.factor);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// Without a frame in the food sheet the chef counts no food frames: its arms hold nothing and
// its fans throw nothing, and no food is drawn; the script runs on all the same.
TEST(BossChefPeers, NoFoodFramesNoFood) {
  Texture empty;  // outlives the session that looks it up
  ChefField f;
  f.giveShips();
  f.h.media->replace("ironchefProjectiles", &empty);
  BossChefA* chef = f.makeChef();
  for (BossChefA* copy : f.copies(chef)) EXPECT_EQ(copy->foodFrameCount, 0);
  int32_t last = chef->state, changes = 0;
  for (int i = 0; i < int(45.5 / f.h.frameTime); ++i) {
    f.h.frame();
    if (chef->state != last) ++changes, last = chef->state;
    for (GameController* gc : f.controllers()) ASSERT_EQ(ChefField::count<BulletLaunchFood>(gc->enemyShotLayer), 0);
  }
  EXPECT_EQ(changes, 33) << "two cycles and the next glide";
  for (BossChefA* copy : f.copies(chef)) {
    EXPECT_EQ(copy->left()->projectileIndex, IronChefArm::EMPTY_HAND);
    EXPECT_EQ(copy->right()->projectileIndex, IronChefArm::EMPTY_HAND);
  }
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// A chef whose left arm has gone goes through its whole cycle with the right one alone.
TEST(BossChefPeers, AChefWithoutAnArmSkipsItsCalls) {
  ChefField f;
  f.giveShips();
  BossChefA* chef = f.makeChef();
  IronChefArm* gone = chef->left();
  f.h.asServer([&] { Enemy::die(gone, nullptr); });
  f.h.frames(2);
  for (BossChefA* copy : f.copies(chef)) EXPECT_EQ(copy->left(), nullptr);
  f.h.run(23.0);
  for (BossChefA* copy : f.copies(chef)) {
    EXPECT_EQ(copy->state, BossChefA::GLIDE);
    ASSERT_NE(copy->right(), nullptr);
  }
  // The fight ends before the peers are compared: a living chef goes on throwing.
  f.h.asServer([&] { Enemy::die(chef, nullptr); });
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

namespace {
class BossChefMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    chef = new BossChefA();
    server.registerObject(chef);
    arm = new IronChefArm();
    server.registerObject(arm);
    stranger = new BossChef();
    server.registerObject(stranger);
  }
  int warningsOf(const std::function<void()>& f) {
    const int before = env.countInLog("WARNING: ");
    f();
    return env.countInLog("WARNING: ") - before;
  }
  BossChefA* chef = nullptr;
  IronChefArm* arm = nullptr;
  BossChef* stranger = nullptr;
};
}  // namespace

// A copy with a stage the script has not, an arm that is no arm, a series count outside 0 to 2
// or no hit points to count the stages from is refused whole; the chef keeps what it had.
TEST_F(BossChefMessageTest, StateCopiesOutOfRangeAreRefused) {
  BossChefA* mine = onClient(chef);
  const struct {
    const char* what;
    int32_t state, series, maxHitPoints;
    OxaBase* rightArm;
  } cases[] = {{"unknown stage", 13, 0, 200000, arm},     {"negative stage", -1, 0, 200000, arm},
               {"an arm that is no arm", 1, 0, 200000, stranger}, {"a series of three", 3, 3, 200000, arm},
               {"a negative series", 3, -1, 200000, arm}, {"no hit points", 1, 0, 0, arm}};
  for (const auto& c : cases) {
    server.makeCurrent();
    chef->state = c.state;
    chef->throwCount = c.series;
    chef->maxHitPoints = c.maxHitPoints;
    chef->rightArm.setTarget(c.rightArm);
    Packet p;
    chef->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    EXPECT_EQ(warningsOf([&] { mine->serializeState(&p); }), 1) << c.what;
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(mine->state, 0) << c.what;
    EXPECT_EQ(mine->throwCount, 0) << c.what;
    EXPECT_EQ(mine->rightArm.get(), nullptr) << c.what;
  }
}

// The chef's messages are the server's alone: from a client each is dropped with a warning, as
// is one to an object of another class; a fan the server sends runs on the client.
TEST_F(BossChefMessageTest, CallsNoHonestServerSendsAreDropped) {
  for (const char* call : {"BossChefConstructRPC", "BossChefOnHitRPC", "BossChefDieRPC", "BossChefAConstructRPC",
                           "BossChefAAttackRPC", "BossChefAOnStateChangeRPC"})
    EXPECT_GE(warningsOf([&] { deliverFromClient(call, chef); }), 1) << call;
  for (OxaBase* target : {static_cast<OxaBase*>(arm), static_cast<OxaBase*>(stranger), static_cast<OxaBase*>(nullptr)})
    EXPECT_GE(warningsOf([&] {
                deliver("BossChefAAttackRPC", target,
                        {hostilecall::Field::half(0), hostilecall::Field::half(0), hostilecall::Field::integer(0)});
              }),
              1);
  EXPECT_GE(warningsOf([&] { deliver("BossChefAOnStateChangeRPC", stranger, {}); }), 1) << "a chef of no script";
  EXPECT_EQ(warningsOf([&] {
              deliver("BossChefAAttackRPC", chef,
                      {hostilecall::Field::half(0), hostilecall::Field::half(100), hostilecall::Field::integer(0)});
            }),
            0);
}
