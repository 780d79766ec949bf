// The droids in play on a server and its clients: each kind's table (heads, hit points, points,
// weakness, drops, attack timer); the battered head from exactly half the hit points with the
// clients' shower of metal; the bob that every peer draws alike; the zapper's bolt at a player's
// ship (none without a ship, none when the ship stands on the droid) and its timer, which the
// drone and the second zapper lack; the death's debris only at high detail; and the calls no
// honest server sends, dropped with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "UfoField.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/Sound.h"
#include "game/HostileCallTest.h"
#include "game/StandInMedia.h"
#include "game/app/GameState.h"
#include "game/core/GameResources.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/Droid.h"
#include "game/movers/MoverFixed.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/PlayerInfo.h"

using enemytest::BoxField;
using enemytest::UfoField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Skin* head(int i) { return findSkin(("droidHead:" + std::to_string(i)).c_str()); }

template <class T>
Droid* makeKind(BoxField& f, Vector3 at) {
  return f.makeBox<T>(at);
}

struct Kind {
  const char* name;
  Droid* (*make)(BoxField&, Vector3);
  int32_t hitPoints;
  int intactHead;
  double attackMin, attackMax, firstDelay;
};

const Kind KINDS[] = {
    {"drone", &makeKind<DroidDrone>, 2000, 0, 0.0, 0.0, 0.0},
    {"zapper", &makeKind<DroidZapper>, 3000, 2, 1.5, 1.5, 3.0},
    {"second zapper", &makeKind<DroidZapperB>, 3000, 2, 0.0, 1.5, 3.0},
};

// The bursts in a layer, and those of them that hold debris.
int bursts(OxaBase* layer) { return BoxField::count<ParticleBurst>(layer); }
int debrisBursts(OxaBase* layer) {
  int n = 0;
  for (ParticleBurst* b : UfoField::all<ParticleBurst>(layer)) {
    bool has = false;
    for (ChildIterator p(b); !p.bEnd && !has; p.advance()) has = dynamic_cast<DebrisParticle*>(p.current) != nullptr;
    n += has;
  }
  return n;
}

}  // namespace

// On every peer: the kind's intact head, its hit points (full, and the stage's maximum), 9000
// points, 125 % from the machine-gun kind and nothing resisted, a key glow of 250 and the key,
// a power-up and a gift at 20 % each, and the kind's attack timer; one sphere of 25.
TEST(DroidTable, HeadsHitPointsPointsDropsAndTimersByKind) {
  for (const Kind& k : KINDS) {
    SCOPED_TRACE(k.name);
    BoxField f(2);
    Droid* d = k.make(f, {0, 100, 0});
    for (Droid* copy : f.copies(d)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->hitPoints, k.hitPoints);
      EXPECT_EQ(copy->maxHitPoints, k.hitPoints);
      EXPECT_EQ(copy->classprop_numDamageStages, 2);
      EXPECT_EQ(copy->pSkin, head(k.intactHead));
      EXPECT_EQ(copy->stageSkins[1], head(k.intactHead + 1));
      EXPECT_EQ(copy->basePoints, 9000);
      EXPECT_EQ(copy->weakKinds, 0x40u);
      EXPECT_EQ(copy->resistantKinds, 0u);
      EXPECT_TRUE(copy->bMayCarryKey);
      EXPECT_EQ(copy->keyGlowSize, 250.0f);
      for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind) {
        const float want = kind == Enemy::DROP_POWERUP || kind == Enemy::DROP_GIFT ? 0.2f : 0.0f;
        EXPECT_EQ(copy->dropChance[size_t(kind)], want) << "drop kind " << kind;
        EXPECT_EQ(copy->dropCount[size_t(kind)], want > 0.0f ? 1 : 0) << "drop kind " << kind;
      }
      EXPECT_EQ(copy->attackIntervalMin, k.attackMin);
      EXPECT_EQ(copy->attackIntervalMax, k.attackMax);
      EXPECT_EQ(copy->firstAttackDelay, k.firstDelay);
      ASSERT_EQ(BasicLink::count(&copy->hitSpheres), 1);
      EXPECT_EQ(static_cast<HitSphere*>(copy->hitSpheres.getFirstChild())->radius, 25.0f);
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Two stages: the zapper (3000) turns battered at 1500 and not at 1501, the drone (2000) at
// 1000 and not at 1001, on every peer; the change sheds one burst of metal on the clients alone
// and only once. A machine-gun hit deals 125 of 100, another kind 100.
TEST(DroidStage, TheBatteredHeadFromExactlyHalfTheHitPoints) {
  const struct {
    const char* name;
    Droid* (*make)(BoxField&, Vector3);
    int32_t justAbove;
    int batteredHead;
  } cases[] = {{"zapper", &makeKind<DroidZapper>, 1501, 3}, {"drone", &makeKind<DroidDrone>, 1001, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxField f(1);  // one player: no division of the damage
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
    Droid* d = c.make(f, {0, 100, 0});
    d->attackIntervalMin = 0.0;
    const std::vector<GameController*> gcs = f.controllers();
    f.hit(d, ships[0], 100, 0x40);
    f.frames(1);
    const int32_t afterWeak = d->maxHitPoints - 125;
    for (Droid* copy : f.copies(d)) EXPECT_EQ(copy->hitPoints, afterWeak) << "125 % from the machine gun";
    f.hit(d, ships[0], afterWeak - c.justAbove, 0x02);
    f.frames(1);
    for (Droid* copy : f.copies(d)) {
      EXPECT_EQ(copy->hitPoints, c.justAbove);
      EXPECT_EQ(copy->damageStage, 0);
      EXPECT_EQ(copy->pSkin, head(c.batteredHead - 1));
    }
    for (GameController* gc : gcs) EXPECT_EQ(debrisBursts(gc->topEffectLayer), 0);
    f.hit(d, ships[0], 1, 0x02);
    f.frames(1);
    for (Droid* copy : f.copies(d)) {
      EXPECT_EQ(copy->hitPoints, c.justAbove - 1);
      EXPECT_EQ(copy->damageStage, 1);
      EXPECT_EQ(copy->pSkin, head(c.batteredHead));
    }
    EXPECT_EQ(debrisBursts(gcs[0]->topEffectLayer), 0) << "the server draws nothing";
    for (size_t k = 1; k < gcs.size(); ++k) EXPECT_EQ(debrisBursts(gcs[k]->topEffectLayer), 1) << "client " << k;
    f.hit(d, ships[0], 10, 0x02);
    f.frames(1);
    for (size_t k = 1; k < gcs.size(); ++k) EXPECT_EQ(debrisBursts(gcs[k]->topEffectLayer), 1) << "once";
    f.run(2.0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The bob stands the body 3 cos(2 pi phase) - 3 off the path along its up direction: 0, -3 at a
// quarter, -6 halfway. In play the phase is drawn from the shared generator, so every peer
// bobs alike, at most 6 below the path, and the flame stays on the path on the clients.
TEST(DroidBob, EveryPeerBobsAlikeUpToSixBelowThePath) {
  const struct {
    float phase, b;
  } table[] = {{0.0f, 0.0f}, {0.25f, -3.0f}, {0.5f, -6.0f}, {0.75f, -3.0f}};
  for (const auto& r : table) EXPECT_NEAR(Droid::bobOf(r.phase), r.b, 1e-5f) << r.phase;

  BoxField f(2);
  Droid* d = f.makeBox<DroidDrone>({50, 100, 0});
  for (Droid* copy : f.copies(d)) EXPECT_EQ(copy->swayPhase, d->swayPhase) << "one shared draw";
  float lowest = 100.0f, highest = -100.0f;
  for (int i = 0; i < 120; ++i) {
    f.frames(1);
    for (Droid* copy : f.copies(d)) {
      EXPECT_EQ(copy->position.x, 50.0f);
      EXPECT_NEAR(copy->position.y, d->position.y, 1e-4f);
      EXPECT_EQ(copy->rotation.z, 0.0f);
    }
    lowest = std::min(lowest, d->position.y);
    highest = std::max(highest, d->position.y);
    Droid* client = f.copies(d)[1];
    EXPECT_EQ(client->flame.position.y, 100.0f) << "the flame keeps to the path";
  }
  EXPECT_NEAR(lowest, 94.0f, 0.05f);
  EXPECT_NEAR(highest, 100.0f, 0.05f);
  EXPECT_EQ(f.h.divergence(), "");
}

// No heading from a point to itself; else the angle of the way there.
TEST(DroidZapperAim, AHeadingOnlyWhereTheTargetStandsApart) {
  const struct {
    Vector3 from, to;
    bool bAims;
    float heading;
  } table[] = {
      {{0, 0, 0}, {0, -100, 0}, true, -PI / 2},
      {{10, 10, 0}, {20, 10, 0}, true, 0.0f},
      {{0, 100, 0}, {-100, 0, 0}, true, -3 * PI / 4},
      {{5, 5, 0}, {5, 5, 0}, false, 0.0f},
      {{5, 5, 0}, {5, 5, 40}, false, 0.0f},
  };
  for (const auto& r : table) {
    float heading = 123.0f;
    EXPECT_EQ(DroidZapper::headingTo(r.from, r.to, &heading), r.bAims);
    EXPECT_FLOAT_EQ(heading, r.bAims ? r.heading : 123.0f);
  }
}

// An attack order (a mover's, for the second zapper) makes one bolt at a player's ship, at 256 a
// second, on every peer; with players but no ship, or with the ship right on the droid, none,
// though the zap sounds.
TEST(DroidZapperAttack, OneBoltAtAShipAndNoneWithoutAWayToAim) {
  const struct {
    const char* what;
    Droid* (*make)(BoxField&, Vector3);
    bool bShips;
    Vector3 shipAt;
    bool bOnTheDroid;
    size_t bolts;
  } cases[] = {
      {"a ship below", &makeKind<DroidZapper>, true, {300, -250, 0}, false, 1},
      {"a ship below, the second zapper", &makeKind<DroidZapperB>, true, {-200, -250, 0}, false, 1},
      {"no ship", &makeKind<DroidZapper>, false, {0, 0, 0}, false, 0},
      {"the ship on the droid", &makeKind<DroidZapper>, true, {300, -250, 0}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoxField f(2);
    std::vector<TestGameObject*> ships;
    if (c.bShips) ships = f.giveShips({c.shipAt, c.shipAt});
    Droid* d = c.make(f, {0, 200, 0});
    d->attackIntervalMin = 0.0;
    Sound* zap = f.session->media->sound("zap3");
    zap->lastStartTime = -1e9;
    // The point the order carries, one that travels exactly (a half float).
    const Vector3 at(0.0f, 196.0f, 0.0f);
    f.asServer([&] {
      // Both players' ships exactly where the droid fires from, whichever the draw picks.
      if (c.bOnTheDroid)
        for (TestGameObject* ship : ships) TestGameObject::place(ship, false, at.x, at.y);
      Enemy::attack(d, at, 0);
      // Counted before any tick: a bolt made on a ship would be gone with its first one.
      EXPECT_EQ(UfoField::all<BulletBolt3>(f.gc->enemyShotLayer).size(), c.bolts) << "made on the server";
    });
    f.frames(1);
    EXPECT_GT(zap->lastStartTime, -1e9) << "the zap sounds, bolt or not";
    for (GameController* gc : f.controllers()) {
      const std::vector<BulletBolt3*> bolts = UfoField::all<BulletBolt3>(gc->enemyShotLayer);
      ASSERT_EQ(bolts.size(), c.bolts);
      for (BulletBolt3* b : bolts) {
        EXPECT_NEAR(b->speed, 256.0f, 0.5f);
        EXPECT_NEAR(std::atan2(b->heading.y, b->heading.x), std::atan2(c.shipAt.y - at.y, c.shipAt.x - at.x), 0.01f);
      }
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Left to their timers with a ship below: the zapper's first bolt 3 s after its first tick, then
// one every 1.5 s; the drone and the second zapper never fire.
TEST(DroidZapperAttack, OnlyTheZapperFiresOnItsOwnTimer) {
  for (const Kind& k : KINDS) {
    SCOPED_TRACE(k.name);
    BoxField f(1);
    f.giveShips({{0, -250, 0}});
    Droid* d = k.make(f, {0, 200, 0});
    ASSERT_NE(d, nullptr);
    const double start = f.gc->time;
    std::map<int32_t, double> seen;
    for (int i = 0; i < int(8.0 / gametest::GameHarness::FRAME); ++i) {
      f.frames(1);
      for (BulletBolt3* b : UfoField::all<BulletBolt3>(f.gc->enemyShotLayer))
        if (!seen.count(b->objectUID)) seen[b->objectUID] = f.gc->time - start;
    }
    if (k.attackMin <= 0.0) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    std::vector<double> times;
    for (const auto& [id, t] : seen) times.push_back(t);
    ASSERT_EQ(times.size(), 4u) << "at 3, 4.5, 6 and 7.5 s";
    EXPECT_NEAR(times[0], 3.0, 0.05);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.5, 0.025);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The killer's player gets the 9000 points on every peer; the clients alone show glints, and
// debris too at high detail.
TEST(DroidDeath, PointsToTheKillerAndDebrisOnlyAtHighDetail) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    UfoField f(1);  // past the first seconds, whose first kill pays a bonus
    gameState->settings.detail = detail;
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
    Droid* d = f.makeBox<DroidDrone>({0, 100, 0});
    const uint32_t id = uint32_t(d->objectUID);
    const std::vector<GameController*> gcs = f.controllers();
    PlayerInfo* player = f.players()[0];
    ASSERT_EQ(f.gc->difficulty, 0);
    const int32_t before = player->score;
    f.hit(d, ships[0], 1 << 20, 0x02);
    f.frames(2);
    EXPECT_FALSE(f.alive(d, id));
    for (PlayerInfo* copy : f.copies(player)) EXPECT_EQ(copy->score - before, 9000);
    EXPECT_EQ(bursts(gcs[0]->topEffectLayer), 0) << "the server draws nothing";
    EXPECT_EQ(debrisBursts(gcs[1]->topEffectLayer), detail >= 1 ? 1 : 0);
    EXPECT_EQ(bursts(gcs[1]->topEffectLayer) - debrisBursts(gcs[1]->topEffectLayer), 1) << "the glints";
    gameState->settings.detail = 1;
  }
}

namespace {

using hostilecall::Field;

class DroidMessageTest : public hostilecall::HostileCallTest {
 public:
  using HostileCallTest::deliver;

 protected:
  void registerTargets() override {
    droid = new DroidZapper();
    server.registerObject(droid);
    notADroid = new MoverFixed();
    server.registerObject(notADroid);
  }
  Droid* droid = nullptr;
  MoverFixed* notADroid = nullptr;
};

}  // namespace

// Every call of the droids', sent to an object of another class or to none, is dropped with one
// warning; sent by a client, the server drops it with one warning too. Nothing runs.
TEST_F(DroidMessageTest, ForgedCallsAreDroppedWithAWarning) {
  const struct {
    const char* call;
    void (*send)(DroidMessageTest&, const char*, OxaBase*);
  } calls[] = {
      {"DroidConstructRPC", [](DroidMessageTest& t, const char* c, OxaBase* o) { t.deliver(c, o, {}); }},
      {"DroidOnHitRPC",
       [](DroidMessageTest& t, const char* c, OxaBase* o) {
         t.deliver(c, o, {Field::pointer(nullptr), Field::half(0.0f), Field::half(0.0f), Field::bit(false)});
       }},
      {"DroidDieRPC", [](DroidMessageTest& t, const char* c, OxaBase* o) { t.deliver(c, o, {Field::pointer(nullptr)}); }},
      {"DroidZapperAttackRPC",
       [](DroidMessageTest& t, const char* c, OxaBase* o) {
         t.deliver(c, o, {Field::half(0.0f), Field::half(0.0f), Field::integer(0)});
       }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    for (OxaBase* target : {static_cast<OxaBase*>(notADroid), static_cast<OxaBase*>(nullptr)}) {
      const int warnings = env.countInLog("WARNING: ");
      c.send(*this, c.call, target);
      EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << (target ? "another class" : "none");
    }
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(c.call, droid);
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "from a client";
  }
  EXPECT_EQ(droid->getMoverSequence(), nullptr);
  EXPECT_EQ(onClient(droid)->getMoverSequence(), nullptr) << "nothing constructed";
  EXPECT_EQ(onClient(droid)->hitPoints, 0);
}
