// The superchick: its head, squeak and attack-choice rules; on a server and two clients its
// construction, the fixed first attack (the warned beam), the attacks that follow, the hits,
// and the death that clears every enemy shot; a fight in which one player has no ship keeps
// the peers' generators in step; and state copies no honest server writes, refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/ChickenField.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/enemies/Egg.h"
#include "engine/net/NetRandom.h"
#include "game/effects/FeatherParticle.h"
#include "game/movers/MoverSequence.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletTaper.h"

using enemytest::ChickenField;
using hostilecall::Field;

namespace {

struct BossField : ChickenField {
  // Server code as the boss wave makes it.
  BossSuperchickA* makeBoss() {
    BossSuperchickA* boss = nullptr;
    asServer([&] {
      boss = new BossSuperchickA();
      h.server->registerObject(boss);
      BossSuperchickA::construct(boss);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      OxaBase::netAddChild(gc->enemyLayer, boss);
    });
    frames(1);
    return boss;
  }
  // The boss shot down at once through its first sphere, as a hit reaches every peer; its
  // death takes every enemy shot along.
  void kill(BossSuperchickA* boss) {
    auto* sphere = static_cast<HitSphere*>(boss->hitSpheres.getFirstChild());
    asServer([&] { HitSphere::damageOwner(sphere, nullptr, 1 << 30, 0, boss->position.x, boss->position.y, 0); });
    frames(2);
  }
  // Ten seconds for the clients' own fire, feathers and embers of the death to burn out, so the
  // peers' layers can be compared.
  void settle() { run(10.0); }
  // Frames until the server's boss enters the state; false after the time.
  bool runToState(BossSuperchickA* boss, int32_t s, double seconds) {
    for (int i = 0; i < int(seconds / gametest::GameHarness::FRAME) && boss->state != s; ++i) frames(1);
    return boss->state == s;
  }
};

}  // namespace

TEST(Superchick, HeadShowsTheHurtAndTheApronItsPhase) {
  struct Case {
    float hurt;
    int frames;
    int head;
  } cases[] = {{1.0f, 4, 3}, {0.8f, 4, 3}, {0.79f, 4, 2}, {0.4f, 4, 1}, {0.0f, 4, 0}, {1.0f, 1, 0}, {0.5f, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(BossSuperchick::headFrame(c.hurt, c.frames), c.head) << c.hurt << " " << c.frames;
  // The hurt falls by 2 a second: the head is calm again half a second after a hit.
  EXPECT_EQ(BossSuperchick::headFrame(1.0f - 2.0f * 0.5f, 4), 0);
  EXPECT_EQ(BossSuperchick::apronFrame(0.0f, 4), 0);
  EXPECT_EQ(BossSuperchick::apronFrame(0.99f, 4), 3);
  EXPECT_EQ(BossSuperchick::apronFrame(0.5f, 1), 0);
}

TEST(Superchick, SqueaksAtTwoPointsOfTheBob) {
  struct Case {
    float from, to;
    int squeak;
  } cases[] = {{0.95f, 0.05f, 0}, {0.05f, 0.15f, 1}, {0.1f, 0.11f, 1}, {0.09f, 0.1f, 0}, {0.11f, 0.3f, 0},
               {0.55f, 0.65f, 2}, {0.6f, 0.61f, 2}, {0.61f, 0.9f, 0}, {0.2f, 0.5f, 0}};
  for (const Case& c : cases) EXPECT_EQ(BossSuperchick::squeakOf(c.from, c.to), c.squeak) << c.from << " " << c.to;
}

TEST(Superchick, PicksItsAttackByWhereItIs) {
  struct Case {
    float y;
    uint32_t draw;
    int32_t next;
  } cases[] = {{100, 0, 3}, {100, 3, 3}, {100, 1, 7}, {100, 65534, 7}, {0.001f, 2, 7},
               {0, 0, 5},   {0, 1, 5},   {-50, 0, 5}, {-50, 2, 5}};
  for (const Case& c : cases) EXPECT_EQ(BossSuperchickA::nextAttackState(c.y, c.draw), c.next) << c.y << " " << c.draw;
}

// Built alike everywhere: its hit points, three spheres, one bob phase from the shared
// generator; it flies in from above and, wherever it stops, warns and fires the beam first.
TEST(SuperchickPeers, EntersThenWarnsAndFiresTheBeamFirst) {
  BossField f;
  f.giveShips({{-300, -250, 0}, {300, -250, 0}}, 10.0f);
  BossSuperchickA* boss = f.makeBoss();
  for (BossSuperchickA* copy : f.copies(boss)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, BossSuperchickA::HIT_POINTS);
    EXPECT_EQ(BasicLink::count(&copy->hitSpheres), 3);
    EXPECT_EQ(copy->bobPhase, boss->bobPhase);
    EXPECT_EQ(copy->weakKinds, 4u);
    EXPECT_EQ(copy->state, 1);
  }
  const EdgeRect field = f.gc->getPlayfieldBounds();
  EXPECT_GT(boss->position.y, field.top) << "it starts above the field";
  ASSERT_TRUE(f.runToState(boss, 3, 30.0)) << "the entry path ends";
  EXPECT_NEAR(boss->getMoverSequence()->position.y, 0.25f * (field.top - field.bottom), 1.0f);
  ASSERT_TRUE(f.runToState(boss, 4, 1.5));
  f.frames(2);
  for (GameController* gc : f.controllers()) EXPECT_EQ(ChickenField::count<BulletTaperRings>(gc->enemyShotLayer), 1);
  ASSERT_TRUE(f.runToState(boss, 2, 3.5)) << "back to the curves three seconds after the beam";
  f.kill(boss);
  f.settle();
  EXPECT_EQ(f.h.divergence(), "");
}

// Every attack of the fight happens on every peer: a minute of it brings bolts or eggs (the
// charge and the volleys, or the rain), while the peers stay in step.
TEST(SuperchickPeers, FightsOnEveryPeerInStep) {
  BossField f;
  f.giveShips({{-380, -280, 0}, {380, -280, 0}}, 5.0f);
  BossSuperchickA* boss = f.makeBoss();
  std::vector<int32_t> seen;
  int shots = 0;
  for (int i = 0; i < 6000; ++i) {
    f.frames(1);
    if (seen.empty() || seen.back() != boss->state) seen.push_back(boss->state);
    shots = std::max(shots, ChickenField::count<BulletBolt1a>(f.gc->enemyShotLayer) + ChickenField::count<Egg>(f.gc->enemyShotLayer));
  }
  EXPECT_GT(shots, 0) << "bolts or eggs were fired";
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 3);
  EXPECT_EQ(seen[2], 4);
  EXPECT_EQ(seen[3], 2);
  for (BossSuperchickA* copy : f.copies(boss)) {
    EXPECT_EQ(copy->attackCounter, boss->attackCounter);
    EXPECT_EQ(copy->state, boss->state);
    EXPECT_EQ(copy->position.x, boss->position.x);
  }
  f.kill(boss);
  f.settle();
  EXPECT_EQ(f.h.divergence(), "");
}

// With one player out of ships the boss fights on: none of its attacks aims at a player, so
// no draw of the shared generator depends on who has a ship, and the peers stay in step.
TEST(SuperchickPeers, PlayerWithoutShipKeepsTheGeneratorsInStep) {
  BossField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  ASSERT_EQ(f.players().size(), 2u);
  ASSERT_EQ(f.players()[1]->ship.get(), nullptr);
  BossSuperchickA* boss = f.makeBoss();
  const NetRandom before = f.h.server->random;
  f.run(60.0);
  ASSERT_NE(f.h.server->findObject(static_cast<uint32_t>(boss->objectUID)), nullptr);
  EXPECT_FALSE(f.h.server->random == before) << "the curves and the attacks drew from the shared generator";
  f.kill(boss);
  f.settle();
  EXPECT_EQ(f.h.divergence(), "");
}

// A hit flinches the clients' boss (the server has no flinch); hits closer than a tenth of a
// second make one feather burst at most, of two feathers at most.
TEST(SuperchickPeers, HitsFlinchTheClientsAndPluckAtMostOncePerTenth) {
  BossField f;
  f.giveShips({{-380, -280, 0}, {380, -280, 0}}, 5.0f);
  BossSuperchickA* boss = f.makeBoss();
  f.run(1.0);
  auto* sphere = static_cast<HitSphere*>(boss->hitSpheres.getFirstChild());
  f.asServer([&] {
    for (int i = 0; i < 3; ++i) HitSphere::damageOwner(sphere, nullptr, 100, 0, boss->position.x, boss->position.y, 0);
  });
  f.frames(1);
  const std::vector<BossSuperchickA*> copies = f.copies(boss);
  const std::vector<GameController*> gcs = f.controllers();
  EXPECT_EQ(copies[0]->hurt, 0.0f);
  for (size_t i = 1; i < copies.size(); ++i) {
    EXPECT_GT(copies[i]->hurt, 0.9f) << "client " << i;
    EXPECT_LE(ChickenField::count<FeatherParticle>(gcs[i]->topEffectLayer), 2) << "client " << i;
    EXPECT_EQ(copies[i]->hitPoints, copies[0]->hitPoints);
  }
  EXPECT_LT(boss->hitPoints, BossSuperchickA::HIT_POINTS);
  EXPECT_EQ(f.h.divergence(), "");
}

// Killed during its volleys or its rain, it takes every enemy shot with it on every peer and
// drops its gift and food.
TEST(SuperchickPeers, DeathClearsEveryEnemyShot) {
  BossField f;
  f.giveShips({{-380, -280, 0}, {380, -280, 0}}, 5.0f);
  BossSuperchickA* boss = f.makeBoss();
  const auto id = static_cast<uint32_t>(boss->objectUID);
  bool armed = false;
  for (int i = 0; i < 12000 && !armed; ++i) {
    f.frames(1);
    armed = ChickenField::count<BulletBolt1a>(f.gc->enemyShotLayer) + ChickenField::count<Egg>(f.gc->enemyShotLayer) > 2;
  }
  ASSERT_TRUE(armed) << "the boss fired bolts or eggs";
  f.kill(boss);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(BasicLink::count(gc->enemyShotLayer), 0);
    EXPECT_GE(BasicLink::count(gc->collectibleLayer), 1 + 3 + 5 + 10) << "the gift and the food";
  }
  f.settle();
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {
class SuperchickMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    boss = new BossSuperchickA();
    server.registerObject(boss);
  }
  BossSuperchickA* boss = nullptr;
};
}  // namespace

// A state copy with a state the boss has not, a counter past its rounds, or a bob phase
// outside its cycle is refused; the copy keeps what it had.
TEST_F(SuperchickMessageTest, StateOutOfRangeIsRefused) {
  BossSuperchickA* mine = onClient(boss);
  mine->state = 2;
  mine->attackCounter = 1;
  mine->bobPhase = 0.5f;
  struct Case {
    const char* what;
    int32_t state, counter;
    float phase;
  } cases[] = {{"state past the last", 8, 0, 0.1f}, {"negative state", -1, 0, 0.1f},
               {"counter past the rain", 3, 10, 0.1f}, {"negative counter", 3, -1, 0.1f},
               {"phase past the cycle", 3, 0, 2.0f}, {"phase no number", 3, 0, NAN}};
  expectStateCopiesRefused(
      boss, cases,
      [](BossSuperchickA& b, const Case& c) {
        b.state = c.state;
        b.attackCounter = c.counter;
        b.bobPhase = c.phase;
      },
      [](const BossSuperchickA& copy) {
        EXPECT_EQ(copy.state, 2);
        EXPECT_EQ(copy.attackCounter, 1);
        EXPECT_EQ(copy.bobPhase, 0.5f);
      });
}

// An attack kind the boss has not fires nothing on any peer and says so; an egg, one of its
// own kinds, falls.
TEST(SuperchickPeers, UnknownAttackKindFiresNothing) {
  BossField f;
  BossSuperchickA* boss = f.makeBoss();
  f.expectUnknownAttackKindsFireNothing(boss, {-1, 5, 1000}, BossSuperchickA::EGG);
}
