// Egg shells on a server and two clients: what a shell is worth and takes on each planet, how
// hits crack it and set it spinning alike on every peer, how it lets its passenger out where
// it broke (intangible until the controller's next tick) and its coin drift down, and that the
// shell's hold on its passenger is weak. Calls no honest server sends are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "ChickenField.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/HostileCallTest.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/enemies/EggShell.h"
#include "game/enemies/EggShellAlt.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/effects/ParticleBurst.h"
#include "game/core/HitSphere.h"

using enemytest::ChickenField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int SHELL_FRAMES = 5;

// The chicken family's field with a shell picture of its own: five stages.
class ShellField : public ChickenField {
 public:
  ShellField() {
    auto* shell = new Texture();
    for (int i = 0; i < SHELL_FRAMES; ++i) shell->skins.push_back(new Skin());
    stand.emplace_back(shell);
    session->media->replace("eggShell", shell);
  }

  // Server code as a wave makes one: new, registered, constructed, announced, placed and put
  // into the enemy layer.
  template <class T = EggShell>
  T* shell(Vector3 at, float scale = 0.75f, int32_t coinKind = 0) {
    T* s = nullptr;
    asServer([&] {
      s = new T();
      h.server->registerObject(s);
      EggShell::construct(s, scale, coinKind);
      OxaBase::netCallPostReplicate(s);
      OxaBase::netCallPostSpawn(s);
      MoverSequence::placeAt(s->getMoverSequence(), at, 0.0f, nullptr);
      OxaBase::netAddChild(gc->enemyLayer, s);
    });
    return s;
  }
  // Server code: a chick made as a wave makes it, standing wherever its sequence begins it (a
  // figure of no size), put inside the shell; never in the tree.
  Chick* passenger(EggShell* s) {
    Chick* c = nullptr;
    asServer([&] {
      c = new Chick();
      h.server->registerObject(c);
      Chick::construct(c);
      OxaBase::netCallPostReplicate(c);
      OxaBase::netCallPostSpawn(c);
      EggShell::setContents(s, c);
      auto* stand = new MoverLissajous();
      h.server->registerObject(stand);
      MoverLissajous::setParams(stand, 0.0f, 0.0f, 0.0f, 0.0f);
      OxaBase::netCallPostReplicate(stand);
      OxaBase::netCallPostSpawn(stand);
      MoverSequence::addMover(c->getMoverSequence(), stand);
    });
    return c;
  }
  // Server code: a shot of the ship flying along its heading strikes the shell's sphere there,
  // with the damage that deals `dealt` to a shell weak to it with two players in the game.
  void hit(EggShell* s, GameObject* ship, int32_t dealt, Vector3 at) {
    const auto damage = static_cast<int32_t>(std::lround(dealt * 1.3 / 1.25));
    asServer([&] {
      HitSphere::damageOwner(static_cast<HitSphere*>(s->hitSpheres.getFirstChild()), ship, damage, 2, at.x, at.y, 0);
    });
  }
};

// A ship whose shots fly straight up the screen: heading pi/2 on every peer.
TestGameObject* upwardShip(ShellField& f) {
  TestGameObject* ship = f.giveShips({{0, -250, 0}, {300, -250, 0}})[0];
  for (TestGameObject* copy : f.copies(ship)) copy->setAngle(PI / 2);
  return ship;
}

}  // namespace

// The spin of a hit and its cap, and the crack's pitch by stage.
TEST(EggShellRule, TorqueSpinCapAndCrackPitch) {
  const struct {
    const char* what;
    Vector3 hit;
    float heading, torque;
  } torques[] = {
      {"through the centre along the shot", {0, -40, 0}, PI / 2, 0.0f},
      {"right side of an upward shot", {40, 0, 0}, PI / 2, 1.0f},
      {"left side of an upward shot", {-40, 0, 0}, PI / 2, -1.0f},
      {"top of a shot to the right", {0, 40, 0}, 0.0f, -1.0f},
      {"half way round", {28.28427f, 28.28427f, 0}, PI / 2, 0.7071068f},
      {"at the centre itself", {0, 0, 0}, PI / 2, 0.0f},
  };
  for (const auto& c : torques)
    EXPECT_NEAR(EggShell::torqueOf({0, 0, 0}, c.hit, c.heading), c.torque, 1e-5f) << c.what;
  EXPECT_NEAR(EggShell::torqueOf({100, 50, 0}, {140, 50, 0}, PI / 2), 1.0f, 1e-5f) << "measured from the centre";

  float spin = 0.0f;
  for (int i = 0; i < 6; ++i) spin = EggShell::spinAfter(spin, 1.0f);
  EXPECT_FLOAT_EQ(spin, 6.0f) << "six side hits stay below the cap";
  EXPECT_FLOAT_EQ(EggShell::spinAfter(spin, 1.0f), 2.0f * PI) << "the seventh reaches it";
  EXPECT_FLOAT_EQ(EggShell::spinAfter(-2.0f * PI, -1.0f), -2.0f * PI);
  EXPECT_FLOAT_EQ(EggShell::spinAfter(2.0f * PI, -1.0f), 2.0f * PI - 1.0f);

  const struct {
    int32_t stage, stages;
    float pitch;
  } pitches[] = {{1, 5, 0.15f}, {2, 5, 0.0166667f}, {3, 5, -0.1166667f}, {4, 5, -0.25f}, {1, 3, 0.15f}, {2, 3, -0.25f}};
  for (const auto& c : pitches)
    EXPECT_NEAR(EggShell::crackPitch(c.stage, c.stages), c.pitch, 1e-5f) << c.stage << " of " << c.stages;
}

// What each shell is on the first and the last planet, on every peer: hit points, points, the
// stages of its picture, the weapons it is weak to and its drops.
TEST(EggShellPeers, NumbersByClassAndPlanet) {
  const struct {
    const char* what;
    bool alt;
    int32_t planet, hitPoints, points;
  } cases[] = {
      {"EggShell", false, 0, 500, 3000},
      {"EggShell", false, 11, 2700, 4100},
      {"EggShellAlt", true, 0, 500, 3000},
      {"EggShellAlt", true, 11, 2700, 4100},
  };
  ShellField f;
  for (const auto& c : cases) {
    f.asServer([&] { GameController::setWave(f.gc, c.planet * 10); });
    f.frames(1);
    const int32_t spawned = f.gc->waveStats.enemiesSpawned;
    EggShell* s = c.alt ? f.shell<EggShellAlt>({0, 0, 0}, 0.6f) : f.shell({0, 0, 0}, 0.6f);
    f.frames(2);
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned - spawned, 1) << c.what;
    for (EggShell* copy : f.copies(s)) {
      EXPECT_EQ(copy->hitPoints, c.hitPoints) << c.what << " on planet " << c.planet;
      EXPECT_EQ(copy->maxHitPoints, c.hitPoints) << c.what;
      EXPECT_EQ(copy->basePoints, c.points) << c.what;
      EXPECT_EQ(copy->classprop_numDamageStages, SHELL_FRAMES) << c.what;
      EXPECT_EQ(copy->damageStage, 0) << c.what;
      EXPECT_EQ(copy->pSkin, copy->pShellTexture->skins[0]) << c.what;
      EXPECT_EQ(copy->weakKinds, 0x82u) << c.what;
      EXPECT_NEAR(copy->scale.x, 0.6f, 1e-3f) << c.what;
      EXPECT_NEAR(copy->scale.y, 0.6f, 1e-3f) << c.what;
      EXPECT_FLOAT_EQ(copy->dropChance[Enemy::DROP_POWERUP], 0.02f) << c.what;
      EXPECT_FLOAT_EQ(copy->dropChance[EggShellAlt::DROP_COIN], c.alt ? 1.0f : 0.0f) << c.what;
      ASSERT_NE(copy->hitSpheres.getFirstChild(), nullptr) << c.what;
      EXPECT_FLOAT_EQ(static_cast<HitSphere*>(copy->hitSpheres.getFirstChild())->localRadius, 40.0f) << c.what;
      EXPECT_FLOAT_EQ(copy->rotation.z, s->rotation.z) << c.what << ": the roll is the shared draw";
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Hits crack the shell stage by stage, its picture following, on every peer; a hit off the
// shot's line spins it by its torque, the same on every peer, up to a full turn a second; a
// hit along the line through the centre adds none.
TEST(EggShellPeers, HitsCrackAndSpinTheShellAlikeOnEveryPeer) {
  ShellField f;
  TestGameObject* ship = upwardShip(f);
  EggShell* s = f.shell({0, 100, 0});
  f.frames(2);
  for (EggShell* copy : f.copies(s)) copy->dropChance.fill(0.0f);

  f.hit(s, ship, 50, {0, 60, 0});  // from below, through the centre
  f.frames(2);
  for (EggShell* copy : f.copies(s)) {
    EXPECT_EQ(copy->hitPoints, 450);
    EXPECT_EQ(copy->damageStage, 0);
    EXPECT_NEAR(copy->spinRate, 0.0f, 1e-4f);
  }
  // A stage is 100 hit points: 150 more reach stage 2, the right side spins it counter-clockwise.
  f.hit(s, ship, 150, {40, 100, 0});
  f.frames(2);
  for (EggShell* copy : f.copies(s)) {
    EXPECT_EQ(copy->hitPoints, 300);
    EXPECT_EQ(copy->damageStage, 2);
    EXPECT_EQ(copy->pSkin, copy->pShellTexture->skins[2]);
    EXPECT_NEAR(copy->spinRate, 1.0f, 1e-3f);
  }
  const float roll = s->rotation.z;
  f.run(1.0);
  EXPECT_NEAR(std::remainder(s->rotation.z - roll, 2.0f * PI), 1.0f, 0.05f) << "a radian in a second";
  for (EggShell* copy : f.copies(s)) EXPECT_NEAR(std::remainder(copy->rotation.z - s->rotation.z, 2.0f * PI), 0.0f, 0.02f);

  for (int i = 0; i < 8; ++i) {
    f.hit(s, ship, 5, {40, 100, 0});
    f.frames(1);
  }
  f.frames(2);
  for (EggShell* copy : f.copies(s)) EXPECT_NEAR(copy->spinRate, 2.0f * PI, 0.01f) << "the cap";
  f.hit(s, ship, 5, {-40, 100, 0});
  f.frames(2);
  for (EggShell* copy : f.copies(s)) EXPECT_NEAR(copy->spinRate, 2.0f * PI - 1.0f, 0.01f);
  EXPECT_EQ(s->damageStage, 2) << "the stage never goes back";
  EXPECT_EQ(f.h.divergence(), "");
}

// Broken, a shell gives its points, hands its passenger to the controller (held and
// intangible, then in the enemy layer and tangible a tick later, flying on from the break
// point) and sends its coin drifting down at 50 a second; debris only on the clients.
TEST(EggShellPeers, BreakingLetsThePassengerOutWhereTheShellBroke) {
  ShellField f;
  TestGameObject* ship = upwardShip(f);
  EggShell* s = f.shell({120, 80, 0}, 0.75f, 2);
  Chick* chick = f.passenger(s);
  f.frames(2);
  for (EggShell* copy : f.copies(s)) copy->dropChance.fill(0.0f);
  for (Chick* copy : f.copies(chick)) {
    EXPECT_TRUE(copy->bIntangible);
    EXPECT_EQ(copy->getParent(), nullptr) << "inside, the passenger is outside the tree";
  }
  EXPECT_EQ(s->getContents(), chick);
  for (size_t k = 0; k < f.h.clients.size(); ++k)
    EXPECT_EQ(f.h.on(*f.h.clients[k], s)->getContents(), f.h.on(*f.h.clients[k], chick)) << "client " << k;

  while (f.gc->waveStats.time < 5.0) f.frames(10);  // past the quick first kill's bonus
  const uint32_t shellId = static_cast<uint32_t>(s->objectUID);
  std::vector<int> bursts;
  for (GameController* gc : f.controllers()) bursts.push_back(ChickenField::count<ParticleBurst>(gc->topEffectLayer));
  f.hit(s, ship, 1000, {120, 40, 0});
  // The break: the passenger waits in the holding container, still intangible, until the
  // controller's next tick.
  EXPECT_EQ(chick->getParent(), f.gc->getHoldingContainer());
  EXPECT_TRUE(chick->bIntangible);
  f.frames(3);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(shellId), nullptr);
  for (Chick* copy : f.copies(chick)) {
    ASSERT_NE(copy, nullptr) << "the passenger lives on every peer";
    EXPECT_FALSE(copy->bIntangible);
    auto* start = dynamic_cast<MoverFixed*>(copy->getMoverSequence()->getPrevious());
    ASSERT_NE(start, nullptr) << "the break point is the passenger's last mover";
    EXPECT_NEAR(start->position.x, 120.0f, 0.5f);
    EXPECT_NEAR(start->position.y, 80.0f, 0.5f);
    EXPECT_NEAR(copy->position.x, 120.0f, 1.0f);
    EXPECT_NEAR(copy->position.y, 80.0f, 1.0f);
  }
  const std::vector<GameController*> gcs = f.controllers();
  const std::vector<Chick*> chicks = f.copies(chick);
  for (size_t k = 0; k < gcs.size(); ++k) {
    EXPECT_EQ(chicks[k]->getParent(), gcs[k]->enemyLayer) << "peer " << k;
    ASSERT_EQ(ChickenField::count<CollectibleFloatingCoin>(gcs[k]->collectibleLayer), 1) << "peer " << k;
    CollectibleFloatingCoin* coin = nullptr;
    for (ChildIterator it(gcs[k]->collectibleLayer); !it.bEnd; it.advance())
      if (auto* c = dynamic_cast<CollectibleFloatingCoin*>(it.current)) coin = c;
    EXPECT_EQ(coin->coinType, 2);
    EXPECT_NEAR(coin->velocity.x, 0.0f, 0.1f);
    EXPECT_NEAR(coin->velocity.y, -50.0f, 0.1f);
    const int newBursts = ChickenField::count<ParticleBurst>(gcs[k]->topEffectLayer) - bursts[k];
    EXPECT_EQ(newBursts, k == 0 ? 0 : 1) << "debris on the clients only, peer " << k;
  }
  for (PlayerInfo* p : f.copies(f.players()[0])) EXPECT_EQ(p->score, 3000);
  // The debris plays out on the clients and the coin drifts off the field (each peer turns its
  // own coin's picture) before the peers are compared.
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// The shell's hold on its passenger is weak: a passenger that goes first (as a role ending its
// session deletes in any order) leaves every peer's shell holding none, and the shell then
// breaks without touching it; a shell cleared while it holds one takes the passenger along.
TEST(EggShellPeers, TheShellHoldsItsPassengerWeakly) {
  ShellField f;
  TestGameObject* ship = upwardShip(f);
  EggShell* first = f.shell({-100, 80, 0});
  Chick* early = f.passenger(first);
  EggShell* second = f.shell({100, 80, 0});
  Chick* kept = f.passenger(second);
  f.frames(2);
  for (EggShell* copy : f.copies(first)) copy->dropChance.fill(0.0f);
  const uint32_t earlyId = static_cast<uint32_t>(early->objectUID);
  const uint32_t keptId = static_cast<uint32_t>(kept->objectUID);

  f.asServer([&] { early->destroy(); });
  f.frames(2);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(earlyId), nullptr);
  for (EggShell* copy : f.copies(first)) EXPECT_EQ(copy->getContents(), nullptr);
  f.hit(first, ship, 1000, {-100, 40, 0});
  f.frames(3);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->getHoldingContainer()->getFirstChild(), nullptr);
  EXPECT_EQ(ChickenField::count<Chick>(f.gc->enemyLayer), 0);

  f.asServer([&] { second->destroy(); });
  f.frames(2);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(keptId), nullptr) << "gone with its shell";
  f.run(3.5);  // the clients' debris of the first shell plays out
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {

using hostilecall::Field;

class EggShellMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    shell = new EggShell();
    server.registerObject(shell);
    chick = new Chick();
    server.registerObject(chick);
    notAnEnemy = new MoverFixed();
    server.registerObject(notAnEnemy);
  }
  EggShell* shell = nullptr;
  Chick* chick = nullptr;
  MoverFixed* notAnEnemy = nullptr;
};

}  // namespace

// A coin kind outside 0 to 3, contents that are no enemy and a spin beyond a turn a second
// are refused where they are read; the honest forms of the same calls are taken.
TEST_F(EggShellMessageTest, OutOfRangeArgumentsAreRefused) {
  EggShell* mine = onClient(shell);
  deliver("EggShellSetContentsRPC", shell, {Field::pointer(chick)});
  ASSERT_EQ(client.refusedMessages, 0u);
  EXPECT_EQ(mine->getContents(), onClient(chick));
  deliver("EggShellSetSpinRPC", shell, {Field::half(1.0f), Field::half(-6.28f)});
  ASSERT_EQ(client.refusedMessages, 0u);
  EXPECT_NEAR(mine->spinRate, -6.28f, 0.01f);

  const struct {
    const char* what;
    const char* call;
    int fields;
    Field a, b;
  } cases[] = {
      {"coin kind 4", "EggShellConstructRPC", 2, Field::half(0.75f), Field::integer(4)},
      {"coin kind -1", "EggShellConstructRPC", 2, Field::half(0.75f), Field::integer(-1)},
      {"contents of another class", "EggShellSetContentsRPC", 1, Field::pointer(notAnEnemy), Field::bit(false)},
      {"spin of 7 a second", "EggShellSetSpinRPC", 2, Field::half(0.0f), Field::half(7.0f)},
      {"spin of -100 a second", "EggShellSetSpinRPC", 2, Field::half(0.0f), Field::half(-100.0f)},
  };
  for (const auto& c : cases) {
    const uint32_t before = client.refusedMessages;
    if (c.fields == 1)
      deliver(c.call, shell, {c.a});
    else
      deliver(c.call, shell, {c.a, c.b});
    EXPECT_EQ(client.refusedMessages - before, 1u) << c.what;
  }
  EXPECT_EQ(mine->getContents(), onClient(chick));
  EXPECT_NEAR(mine->spinRate, -6.28f, 0.01f);
  EXPECT_EQ(mine->coinKind, 0);
}
