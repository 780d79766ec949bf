// The bomb and the UFO wreck on a server and its clients: a player's shot sets a bomb off into
// a shockwave that player owns, which sets off the bombs within its reach and credits them to
// the same player; a bomb without a player behind its end leaves no blast; a wreck falls and
// spins away from upright (a roll of exactly 0 going negative) until the view loses it, the
// wave waiting for it. Values and calls no honest server sends are refused or dropped with a
// "WARNING: " line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "UfoField.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/HostileCallTest.h"
#include "game/projectiles/Shockwave.h"

using enemytest::UfoField;
using hostilecall::Field;
using sessiontest::TestGameObject;

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

// The roll after a step: away from zero at 6 radians a second, exactly 0 counting as not
// positive.
TEST(UfoWreckMotion, RollSpinsAwayFromZero) {
  const struct {
    float roll;
    double dt;
    float after;
  } cases[] = {{0.0f, 0.5, -3.0f}, {-0.0f, 0.5, -3.0f}, {0.25f, 0.5, 3.25f}, {-0.25f, 0.5, -3.25f}, {1e-6f, 1.0, 6.0f}};
  for (const auto& c : cases) EXPECT_NEAR(UfoWreck::spunRoll(c.roll, c.dt), c.after, 1e-5f) << c.roll;
}

// A wreck thrown straight up from a UFO of roll 0 spins negative, falls under gravity 256 on
// every peer alike, keeps the wave's count up while it is in view and is removed once it has
// left it.
TEST(UfoWreckMotion, FallsSpinsAndLeavesTheView) {
  UfoField f(2);
  gameState->settings.detail = 0;  // no smoke trail in the clients' layers
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
  UfoZapperIntro* ufo = f.makeUfo<UfoZapperIntro>({0, 0, 0});
  ufo->getMoverSequence()->facingMode = 0;
  f.frames(1);
  f.hit(ufo, ships[0], 1 << 20);
  std::vector<UfoWreck*> wrecks = UfoField::heldOrInPlay<UfoWreck>(f.gc);
  ASSERT_EQ(wrecks.size(), 1u);
  UfoWreck* wreck = wrecks[0];
  const auto uid = static_cast<uint32_t>(wreck->objectUID);
  const float roll0 = wreck->rotation.z;
  const Vector3 v0 = wreck->velocity;
  EXPECT_NEAR(v0.y, 100.0f * std::cos(roll0), 0.5f);
  f.run(1.0);
  for (UfoWreck* copy : f.copies(wreck)) {
    EXPECT_NEAR(copy->velocity.y, v0.y - 256.0f, 3.0f);
    EXPECT_NEAR(copy->velocity.z, 0.0f, 0.0f);
    EXPECT_LT(copy->rotation.z, roll0 - 5.0f) << "a roll of about 0 spins negative";
  }
  EXPECT_GT(f.gc->primaryEnemies, 0) << "the wave waits for it";
  EXPECT_EQ(f.h.divergence(), "");
  const float bottom = f.gc->getPlayfieldBounds().bottom;
  bool gone = false;
  float lastY = 0.0f;
  for (int i = 0; i < int(10.0 / gametest::GameHarness::FRAME) && !gone; ++i) {
    lastY = wreck->position.y;
    f.frames(1);
    gone = !f.h.server->findObject(uid);
  }
  EXPECT_LT(lastY, bottom) << "removed only once below the field";
  EXPECT_TRUE(gone);
  f.frames(3);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(uid), nullptr);
  EXPECT_EQ(f.h.divergence(), "");
}

// Three bombs in a row, 150 apart, of blast 200: a player's shot sets off the first, whose
// shockwave (that player's) sets off the second, whose own shockwave the third; a fourth,
// 1000 away, stays. Every bomb is credited to the player who fired.
TEST(BombChain, EachBlastIsThePlayersAndSetsOffTheNext) {
  UfoField f(2);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -250, 0}, {100, -250, 0}});
  std::vector<Bomb*> bombs;
  for (float x : {-300.0f, -150.0f, 0.0f, 700.0f}) bombs.push_back(f.makeBomb({x, 100, 0}, 200.0f));
  std::vector<uint32_t> ids;
  for (Bomb* b : bombs) ids.push_back(static_cast<uint32_t>(b->objectUID));
  for (Bomb* copy : f.copies(bombs[0])) {
    EXPECT_EQ(copy->hitPoints, 10);
    EXPECT_EQ(copy->blastRadius, 200.0f);
  }
  PlayerInfo* shooter = f.players()[1];
  f.hit(bombs[0], ships[1], 20);
  std::vector<Shockwave*> waves = UfoField::all<Shockwave>(f.gc->playerShotLayer);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0]->playerOwner.get(), shooter);
  EXPECT_EQ(waves[0]->maxRadius, 200.0f);
  EXPECT_EQ(waves[0]->damageStart, 2000);
  EXPECT_EQ(waves[0]->damageEnd, 200);
  EXPECT_EQ(waves[0]->damageKind, 0x20);
  f.run(3.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.h.server->findObject(ids[size_t(i)]), nullptr) << "bomb " << i;
  EXPECT_NE(f.h.server->findObject(ids[3]), nullptr) << "out of reach";
  for (PlayerInfo* copy : f.copies(shooter)) EXPECT_EQ(copy->score, 3 * Bomb::POINTS);
  EXPECT_EQ(f.players()[0]->score, 0);
  // The last one goes too, and its fuse's glints, the clients' own, die away.
  f.hit(bombs[3], nullptr, 20);  // two players share the damage: 20 deals 15
  f.run(2.5);
  EXPECT_EQ(f.h.divergence(), "");
}

// A bomb killed with no killer, or by an object with no player, shows its end but leaves no
// shockwave and gives no points; one of blast 0 killed by a player still leaves one of size 0.
TEST(BombChain, NoBlastWithoutAPlayerBehindTheKill) {
  UfoField f(1);
  f.giveShips({{0, -250, 0}});
  TestGameObject* stray = f.playerRecord();
  Bomb* a = f.makeBomb({-100, 100, 0}, 300.0f);
  Bomb* b = f.makeBomb({100, 100, 0}, 300.0f);
  f.hit(a, nullptr, 10);
  f.hit(b, stray, 10);
  f.frames(2);
  EXPECT_EQ(UfoField::all<Shockwave>(f.gc->playerShotLayer).size(), 0u);
  EXPECT_EQ(f.players()[0]->score, 0);
  Bomb* zero = f.makeBomb({0, 0, 0}, 0.0f);
  f.hit(zero, static_cast<GameObject*>(f.players()[0]->ship.get()), 10);
  const std::vector<Shockwave*> waves = UfoField::all<Shockwave>(f.gc->playerShotLayer);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0]->maxRadius, 0.0f);
  f.run(1.5);
  EXPECT_EQ(UfoField::all<Shockwave>(f.gc->playerShotLayer).size(), 0u) << "its second is over";
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {

class UfoMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    bomber = new UfoBomber();
    server.registerObject(bomber);
    zapper = new UfoZapper();
    server.registerObject(zapper);
    beamer = new UfoBeamer();
    server.registerObject(beamer);
    wreck = new UfoWreck();
    server.registerObject(wreck);
    bomb = new Bomb();
    server.registerObject(bomb);
  }
  UfoBomber* bomber = nullptr;
  UfoZapper* zapper = nullptr;
  UfoBeamer* beamer = nullptr;
  UfoWreck* wreck = nullptr;
  Bomb* bomb = nullptr;
};

}  // namespace

// A wreck's angle or velocity, or a blast radius, that no wreck or bomb has: the call is
// refused with a warning and nothing is built.
TEST_F(UfoMessageTest, ConstructValuesOutOfRangeAreRefused) {
  const struct {
    const char* what;
    float angle, vx, vy;
  } wrecks[] = {{"angle", 2000.0f, 0, 100}, {"angle", -2000.0f, 0, 100}, {"velocity x", 0, 100000.0f, 0},
                {"velocity y", 0, 0, -100000.0f}};
  for (const auto& c : wrecks) {
    const uint32_t before = client.refusedMessages;
    const int warnings = env.countInLog("WARNING: ");
    deliver("UfoWreckConstructRPC", wreck,
            {Field::half(10), Field::half(20), Field::half(c.angle), Field::half(c.vx), Field::half(c.vy)});
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << c.what;
    EXPECT_EQ(onClient(wreck)->getMoverSequence(), nullptr) << c.what;
  }
  for (float radius : {-1.0f, -300.0f, 100000.0f}) {
    const uint32_t before = client.refusedMessages;
    deliver("BombConstructRPC", bomb, {Field::half(radius)});
    EXPECT_EQ(client.refusedMessages - before, 1u) << radius;
    EXPECT_EQ(onClient(bomb)->hitPoints, 0) << radius;
  }
  deliver("BombConstructRPC", bomb, {Field::half(300)});
  EXPECT_EQ(onClient(bomb)->blastRadius, 300.0f);
  EXPECT_EQ(onClient(bomb)->hitPoints, 10);
  deliver("UfoWreckConstructRPC", wreck,
          {Field::half(10), Field::half(20), Field::half(0.5f), Field::half(0), Field::half(100)});
  EXPECT_EQ(onClient(wreck)->velocity.y, 100.0f);
  EXPECT_EQ(onClient(wreck)->rotation.z, 0.5f);
}

// State copies: a wreck velocity or a blast radius out of range refuses the copy whole.
TEST_F(UfoMessageTest, StateCopiesOutOfRangeAreRefused) {
  UfoWreck* myWreck = onClient(wreck);
  Bomb* myBomb = onClient(bomb);
  for (float v : {70000.0f, -131000.0f}) {
    server.makeCurrent();
    wreck->velocity = Vector3(v, 5.0f, 3.0f);
    Packet p;
    wreck->serializeState(&p);
    EXPECT_EQ(wreck->velocity.z, 0.0f) << "z never travels";
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    myWreck->serializeState(&p);
    EXPECT_FALSE(p.ok()) << v;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << v;
    EXPECT_EQ(myWreck->velocity.x, 0.0f) << v;
  }
  for (float r : {-5.0f, 9000.0f}) {
    server.makeCurrent();
    bomb->blastRadius = r;
    Packet p;
    bomb->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    myBomb->serializeState(&p);
    EXPECT_FALSE(p.ok()) << r;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << r;
    EXPECT_EQ(myBomb->blastRadius, 0.0f) << r;
  }
  server.makeCurrent();
  wreck->velocity = Vector3(40.0f, -300.0f, 9.0f);
  Packet p;
  wreck->serializeState(&p);
  p.rewindToRead();
  client.makeCurrent();
  myWreck->velocity.z = 7.0f;
  myWreck->serializeState(&p);
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(myWreck->velocity.x, 40.0f);
  EXPECT_EQ(myWreck->velocity.y, -300.0f);
  EXPECT_EQ(myWreck->velocity.z, 0.0f);
}

// Calls to an object of another class, or to none, are dropped with a warning; the same calls
// from a client are the server's to refuse.
TEST_F(UfoMessageTest, CallsToTheWrongTargetOrFromAClientAreDropped) {
  const struct {
    const char* call;
    OxaBase* target;
  } wrong[] = {
      {"UfoBomberConstructRPC", zapper}, {"UfoZapperConstructRPC", beamer}, {"UfoBeamerConstructRPC", bomber},
      {"UfoBomberDieRPC", wreck},        {"UfoWreckDieRPC", bomb},          {"BombDieRPC", wreck},
      {"UfoZapperConstructRPC", nullptr},
  };
  for (const auto& c : wrong) {
    const int warnings = env.countInLog("WARNING: ");
    if (std::string(c.call).find("Die") != std::string::npos)
      deliver(c.call, c.target, {Field::pointer(nullptr)});
    else
      deliver(c.call, c.target, {});
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << c.call;
  }
  EXPECT_EQ(onClient(bomber)->getMoverSequence(), nullptr) << "no construction ran";
  EXPECT_EQ(onClient(zapper)->getMoverSequence(), nullptr);
  EXPECT_EQ(onClient(beamer)->getMoverSequence(), nullptr);
  const int attacksBefore = env.countInLog("WARNING: ");
  deliver("UfoZapperAttackRPC", bomber, {Field::half(0), Field::half(0), Field::integer(0)});
  EXPECT_EQ(env.countInLog("WARNING: ") - attacksBefore, 1);
  EXPECT_EQ(client.refusedMessages, 0u) << "dropped, not refused: the session goes on";
  for (const char* call : {"UfoBomberConstructRPC", "UfoZapperAttackRPC", "UfoBeamerDieRPC", "UfoWreckConstructRPC",
                           "BombConstructRPC", "BombDieRPC"}) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, bomber);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call;
  }
  EXPECT_EQ(bomber->getMoverSequence(), nullptr);
}
