// The superchick of the multiplicity fight: on a server and two clients, one player without a
// ship, its construction, its entry, the warning cross and the four sweeping arcs that share
// one angle from the shared generator, the curve between the attacks and the next cross at a
// new angle; its death takes the arcs along; and state copies and attack kinds no honest
// server writes, refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/enemies/ChickenField.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/net/NetRandom.h"
#include "engine/net/Packet.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "game/HostileCallTest.h"
#include "game/bosses/superchick/BossSuperchickB.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "platform/window/MainWindow.h"
#include "engine/media/GraphicsFixture.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletElectricityArcExtended.h"

using enemytest::ChickenField;
using hostilecall::Field;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct BossBField : ChickenField {
  // Drawn: with a picture on every peer, so the clients build their warnings and the arcs
  // their skins from frames of an empty texture.
  explicit BossBField(bool drawn = false) {
    if (drawn) {
      h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
      for (const char* name : {"warningBeam:0", "electroBeam1:1"}) {
        auto* texture = new Texture(64, 32);
        stand.emplace_back(texture);
        session->media->replace(name, texture->skins[0]);
      }
    }
  }

  // Server code as the multiplicity wave makes it, here straight into the enemy layer (the
  // group's own tests hand it to the group).
  BossSuperchickB* makeBoss() {
    BossSuperchickB* boss = nullptr;
    asServer([&] {
      boss = new BossSuperchickB();
      h.server->registerObject(boss);
      BossSuperchickB::construct(boss);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      OxaBase::netAddChild(gc->enemyLayer, boss);
    });
    frames(1);
    return boss;
  }
  void kill(BossSuperchickB* boss) {
    auto* sphere = static_cast<HitSphere*>(boss->hitSpheres.getFirstChild());
    asServer([&] { HitSphere::damageOwner(sphere, nullptr, 1 << 30, 0, boss->position.x, boss->position.y, 0); });
    frames(2);
  }
  // Frames until the server's boss enters the state; false after the time.
  bool runToState(BossSuperchickB* boss, int32_t s, double seconds) {
    for (int i = 0; i < int(seconds / gametest::GameHarness::FRAME) && boss->state != s; ++i) frames(1);
    return boss->state == s;
  }
  static std::vector<BulletElectricityArcExtendedBeam*> arcs(GameController* gc) {
    std::vector<BulletElectricityArcExtendedBeam*> all;
    for (ChildIterator it(gc->enemyShotLayer); !it.bEnd; it.advance())
      if (auto* a = dynamic_cast<BulletElectricityArcExtendedBeam*>(it.current)) all.push_back(a);
    return all;
  }
};

struct DrawnBossBField : BossBField {
  DrawnBossBField() : BossBField(true) {}
  ~DrawnBossBField() {
    delete h.env.engine->pOxaGraphics;
    h.env.engine->pOxaGraphics = nullptr;
    platform::destroyMainWindow();
  }
  static std::vector<WarningBeam*> warnings(GameController* gc) {
    std::vector<WarningBeam*> all;
    for (ChildIterator it(gc->effectLayer); !it.bEnd; it.advance())
      if (auto* w = dynamic_cast<WarningBeam*>(it.current)) all.push_back(w);
    return all;
  }
};

// The same direction, whatever the turns between.
float turnBetween(float a, float b) { return std::remainder(a - b, 2.0f * PI); }

}  // namespace

// The fight through its states on every peer, with one player out of ships: the entry, then
// for each round the cross's angle drawn alike everywhere, four arcs a second later lying
// where the warning beams lay and sweeping a quarter turn each, the curve after three seconds
// and the next round at a new angle; then its death takes the arcs along.
TEST(SuperchickBPeers, FightsItsRoundsOfArcsOnEveryPeer) {
  BossBField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  ASSERT_EQ(f.players().size(), 2u);
  ASSERT_EQ(f.players()[1]->ship.get(), nullptr) << "the second player has no ship";
  BossSuperchickB* boss = f.makeBoss();
  const EdgeRect field = f.gc->getPlayfieldBounds();
  for (BossSuperchickB* copy : f.copies(boss)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, BossSuperchickB::HIT_POINTS);
    EXPECT_EQ(copy->basePoints, BossSuperchickB::POINTS);
    EXPECT_EQ(BasicLink::count(&copy->hitSpheres), 3);
    EXPECT_EQ(copy->bobPhase, boss->bobPhase);
    EXPECT_EQ(copy->state, 1);
  }
  EXPECT_GT(boss->position.y, field.top) << "it starts above the field";
  EXPECT_LT(boss->getMoverSequence()->position.y, 1.01f * (field.top - field.bottom)) << "one field height up";
  ASSERT_TRUE(f.runToState(boss, 2, 30.0)) << "the entry path ends";
  EXPECT_NEAR(boss->getMoverSequence()->position.y, 0.25f * (field.top - field.bottom), 1.0f);

  std::vector<float> angles;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(f.runToState(boss, 2, 30.0)) << round;
    f.frames(3);
    for (BossSuperchickB* copy : f.copies(boss)) EXPECT_EQ(copy->spreadAngle, boss->spreadAngle) << round;
    angles.push_back(boss->spreadAngle);
    for (GameController* gc : f.controllers()) EXPECT_TRUE(BossBField::arcs(gc).empty()) << "only warned yet";
    // The arcs a second after the warning.
    ASSERT_TRUE(f.runToState(boss, 3, 1.1)) << round;
    EXPECT_NEAR(boss->timeInState, 0.0, 0.011);
    f.frames(1);
    const std::vector<GameController*> gcs = f.controllers();
    const std::vector<BulletElectricityArcExtendedBeam*> served = BossBField::arcs(gcs[0]);
    ASSERT_EQ(served.size(), 4u) << round;
    const std::vector<BossSuperchickB*> bosses = f.copies(boss);
    for (size_t k = 0; k < gcs.size(); ++k) {
      const std::vector<BulletElectricityArcExtendedBeam*> mine = BossBField::arcs(gcs[k]);
      ASSERT_EQ(mine.size(), 4u) << round;
      for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i]->objectUID, served[i]->objectUID) << "the same ids everywhere";
        const float warned = boss->spreadAngle + float(i) * PI / 2.0f;
        EXPECT_NEAR(turnBetween(mine[i]->sweep.from, warned), 0.0f, 1e-4f) << "starts where its warning lay";
        EXPECT_NEAR(mine[i]->sweep.to - mine[i]->sweep.from, PI / 2.0f, 1e-4f) << "a quarter turn forwards";
        EXPECT_EQ(mine[i]->ref.get(), bosses[k]) << "linked to its boss";
        EXPECT_NEAR(turnBetween(mine[i]->rotation.z, warned), 0.0f, 0.01f);
      }
    }
    // Three seconds of arcs, then the curve: the arcs die out just after.
    ASSERT_TRUE(f.runToState(boss, 4, 3.1)) << round;
    EXPECT_EQ(BossBField::arcs(f.gc).size(), 4u) << "still dying down";
    for (const BulletElectricityArcExtendedBeam* arc : BossBField::arcs(f.gc))
      EXPECT_NEAR(turnBetween(arc->rotation.z, arc->sweep.to), 0.0f, 0.01f) << "at the end of its sweep";
    f.run(0.1);
    for (GameController* gc : f.controllers()) EXPECT_TRUE(BossBField::arcs(gc).empty()) << round;
  }
  EXPECT_NE(angles[0], angles[1]) << "every round draws its own angle";
  EXPECT_NE(angles[1], angles[2]);

  // Killed while its arcs burn: they go with it on every peer.
  ASSERT_TRUE(f.runToState(boss, 3, 30.0));
  f.frames(5);
  ASSERT_EQ(BossBField::arcs(f.gc).size(), 4u);
  const auto id = static_cast<uint32_t>(boss->objectUID);
  f.kill(boss);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  for (GameController* gc : f.controllers()) EXPECT_EQ(BasicLink::count(gc->enemyShotLayer), 0);
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// The arcs hurt the one ship there is when their sweep passes it, and the peers agree on it.
TEST(SuperchickBPeers, SweepingArcsHurtTheShipTheyPass) {
  BossBField f;
  // Near the boss's resting point, where every sweep of four arms passes in turn.
  std::vector<sessiontest::TestGameObject*> ships = f.giveShips({{0, 0, 0}}, 20.0f);
  BossSuperchickB* boss = f.makeBoss();
  ASSERT_TRUE(f.runToState(boss, 4, 40.0));
  ASSERT_FALSE(ships[0]->damages.empty()) << "a quarter turn of four arms covers every direction";
  for (sessiontest::TestGameObject* ship : f.copies(ships[0])) EXPECT_EQ(ship->damages.size(), ships[0]->damages.size());
  f.kill(boss);
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// Where a picture is drawn, each client shows the warning cross: four orange beams a quarter
// turn apart along the shared angle, from the boss, reaching past the screen's corners, gone
// after a second; the arcs then start where they lay. The server shows none.
TEST(SuperchickBPeers, ClientsShowTheWarningCrossWhereTheArcsWillLie) {
  DrawnBossBField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  BossSuperchickB* boss = f.makeBoss();
  ASSERT_TRUE(f.runToState(boss, 2, 30.0));
  f.frames(1);
  const std::vector<GameController*> gcs = f.controllers();
  const std::vector<BossSuperchickB*> bosses = f.copies(boss);
  EXPECT_TRUE(DrawnBossBField::warnings(gcs[0]).empty()) << "the server draws nothing";
  for (size_t k = 1; k < gcs.size(); ++k) {
    const std::vector<WarningBeam*> cross = DrawnBossBField::warnings(gcs[k]);
    ASSERT_EQ(cross.size(), 4u) << "client " << k;
    for (size_t i = 0; i < cross.size(); ++i) {
      EXPECT_NEAR(turnBetween(cross[i]->rotation.z, boss->spreadAngle + float(i) * PI / 2.0f), 0.0f, 1e-3f);
      EXPECT_EQ(cross[i]->color, 0xFFFF8000u);
      EXPECT_EQ(cross[i]->target.get(), bosses[k]);
      EXPECT_NEAR(cross[i]->getQuad()->width, 1.414f * float(GameController::LOGICAL_HEIGHT), 1.0f);
    }
  }
  ASSERT_TRUE(f.runToState(boss, 3, 1.1));
  f.frames(2);
  for (size_t k = 1; k < gcs.size(); ++k) {
    EXPECT_TRUE(DrawnBossBField::warnings(gcs[k]).empty()) << "the warnings last a second";
    const std::vector<BulletElectricityArcExtendedBeam*> arcs = BossBField::arcs(gcs[k]);
    ASSERT_EQ(arcs.size(), 4u);
    for (size_t i = 0; i < arcs.size(); ++i) {
      EXPECT_NE(arcs[i]->pSkin, nullptr) << "a client that draws builds the arc's skin";
      EXPECT_NEAR(turnBetween(arcs[i]->sweep.from, boss->spreadAngle + float(i) * PI / 2.0f), 0.0f, 1e-3f);
    }
  }
  f.run(3.2);
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {
class SuperchickBMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    boss = new BossSuperchickB();
    server.registerObject(boss);
  }
  BossSuperchickB* boss = nullptr;
};
}  // namespace

// A state copy with a state the boss has not, an angle outside a turn or a bob phase outside
// its cycle is refused; the copy keeps what it had.
TEST_F(SuperchickBMessageTest, StateOutOfRangeIsRefused) {
  BossSuperchickB* mine = onClient(boss);
  mine->state = 2;
  mine->spreadAngle = 1.0f;
  mine->bobPhase = 0.5f;
  struct Case {
    const char* what;
    int32_t state;
    float angle, phase;
  } cases[] = {{"state past the last", 5, 0.5f, 0.1f}, {"negative state", -1, 0.5f, 0.1f},
               {"angle past a turn", 3, 7.0f, 0.1f},   {"negative angle", 3, -0.5f, 0.1f},
               {"angle far past", 3, 100.0f, 0.1f},       {"phase past the cycle", 3, 0.5f, 2.0f}};
  expectStateCopiesRefused(
      boss, cases,
      [](BossSuperchickB& b, const Case& c) {
        b.state = c.state;
        b.spreadAngle = c.angle;
        b.bobPhase = c.phase;
      },
      [](const BossSuperchickB& copy) {
        EXPECT_EQ(copy.state, 2);
        EXPECT_EQ(copy.spreadAngle, 1.0f);
        EXPECT_EQ(copy.bobPhase, 0.5f);
      });
  server.makeCurrent();
  boss->state = 3;
  boss->spreadAngle = 2.5f;
  boss->bobPhase = 0.25f;
  EXPECT_TRUE(copyStateToClient(boss));
  EXPECT_EQ(mine->state, 3);
  EXPECT_EQ(mine->spreadAngle, 2.5f);
}

// An attack kind the boss has not fires nothing on any peer and says so; its arc cross fires,
// and its warning kind, -1, is no unknown one.
TEST(SuperchickBPeers, UnknownAttackKindFiresNothing) {
  BossBField f;
  BossSuperchickB* boss = f.makeBoss();
  f.expectUnknownAttackKindsFireNothing(boss, {-2, 1, 4, 1000}, BossSuperchickB::ARC_CROSS);
  const int warnings = f.h.env.countInLog("WARNING: ");
  f.asServer([&] { Enemy::attack(boss, boss->position, BossSuperchickB::WARNING_CROSS); });
  f.frames(1);
  EXPECT_EQ(f.h.env.countInLog("WARNING: ") - warnings, 0) << "the warning cross is one of its kinds";
}
