// Barriers on a server and its clients: the hit points of every kind by planet and factor, its
// frames, spheres, worth and weaknesses; the three damage stages and the cap on one hit; shots
// that strike barriers alike on every peer; the link that removes a barrier silently; optional
// barriers vanishing; the apple core's bolt; and the state copies no honest server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ChickenField.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/StandInMedia.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierA.h"
#include "game/enemies/BarrierApplecore.h"
#include "game/enemies/BarrierB.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/BarrierF.h"
#include "game/movers/MoverFixed.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/PlayerInfo.h"

using enemytest::ChickenField;
using enemytest::TestEnemy;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The chicken family's field, making barriers as a wave does.
class BarrierField : public ChickenField {
 public:
  explicit BarrierField(int clients = 2) : ChickenField(clients) {}

  // Server code: the spawn recipe with the kind's construct call, placed level (a sequence
  // heading of -pi/2 and the barrier's own quarter turn) and put into the enemy layer.
  template <class K>
  K* barrier(Vector3 at, float hpScale = 1.0f, float scale = 1.0f, GameObject* linked = nullptr) {
    K* b = nullptr;
    asServer([&] {
      b = ::spawn<K>(nullptr, [&](K* o) { K::construct(o, linked, hpScale, scale, 0.0f, 0.0f); });
      MoverSequence::placeAt(b->getMoverSequence(), at, -PI / 2.0f, nullptr);
      OxaBase::netAddChild(gc->enemyLayer, b);
    });
    frames(2);
    return b;
  }
  void onPlanet(int32_t planet) {
    asServer([&] { GameController::setWave(gc, planet * 10); });
    frames(1);
  }
  // Server code: damage of the kind through the barrier's first sphere from a ship.
  void hit(Barrier* b, GameObject* attacker, int32_t damage, int32_t kind = 0x02) {
    asServer([&] {
      auto* sphere = static_cast<HitSphere*>(b->hitSpheres.getFirstChild());
      HitSphere::damageOwner(sphere, attacker, damage, kind, b->position.x, b->position.y - 5.0f, 0.0f);
    });
    frames(2);
  }
  bool goneEverywhere(uint32_t id) {
    for (NetRole* role : roles())
      if (role->findObject(id)) return false;
    return true;
  }
};

struct SphereRow {
  float radius, x, y;
};

// What every kind is, read on each peer's copy.
struct KindRow {
  const char* what;
  int32_t frameBase, baseHitPoints, points;
  float pitch, powerup;
  bool bKey, bWeaknesses;
  std::vector<SphereRow> spheres;
};

template <class K>
void expectKind(BarrierField& f, const KindRow& row, int32_t planet, float hpScale, int32_t hitPoints) {
  SCOPED_TRACE(row.what);
  const int32_t spawned = f.gc->waveStats.enemiesSpawned;
  K* b = f.barrier<K>({50, 100, 0}, hpScale, 2.0f);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, spawned) << "barriers count in no statistics";
  for (K* copy : f.copies(b)) {
    EXPECT_EQ(copy->hitPoints, hitPoints) << "planet " << planet;
    EXPECT_EQ(copy->maxHitPoints, hitPoints);
    EXPECT_EQ(copy->baseHitPoints, row.baseHitPoints);
    EXPECT_EQ(copy->frameBase, row.frameBase);
    EXPECT_EQ(copy->classprop_numDamageStages, 3);
    EXPECT_EQ(copy->damageStage, 0);
    ASSERT_NE(copy->pBarrierTexture, nullptr);
    EXPECT_EQ(copy->pSkin, copy->pBarrierTexture->skins[size_t(row.frameBase)]) << "the first stage's frame";
    EXPECT_EQ(copy->basePoints, row.points);
    EXPECT_FLOAT_EQ(copy->impactPitchOffset, row.pitch);
    EXPECT_FLOAT_EQ(copy->dropChance[Enemy::DROP_POWERUP], row.powerup);
    EXPECT_EQ(copy->dropCount[Enemy::DROP_POWERUP], 1);
    EXPECT_EQ(copy->bMayCarryKey, row.bKey);
    EXPECT_EQ(copy->resistantKinds, row.bWeaknesses ? 0x80u : 0u);
    EXPECT_EQ(copy->weakKinds, row.bWeaknesses ? 0x10u : 0u);
    EXPECT_EQ(copy->maxDamagePerHit, 500);
    EXPECT_FALSE(copy->bCountsInStatistics);
    EXPECT_FLOAT_EQ(copy->scale.x, 2.0f);
    EXPECT_NEAR(copy->rotation.z, 0.0f, 1e-3f) << "level";
    size_t i = 0;
    for (ChildIterator it(&copy->hitSpheres); !it.bEnd; it.advance(), ++i) {
      ASSERT_LT(i, row.spheres.size());
      auto* s = static_cast<HitSphere*>(it.current);
      EXPECT_FLOAT_EQ(s->localRadius, row.spheres[i].radius) << "sphere " << i;
      EXPECT_NEAR(s->radius, 2.0f * row.spheres[i].radius, 1e-3f) << "sphere " << i << " scales";
      // The level placement's heading travels as a half float: a hair off level.
      EXPECT_NEAR(s->position.x, 50.0f + 2.0f * row.spheres[i].x, 0.05f) << "sphere " << i;
      EXPECT_NEAR(s->position.y, 100.0f + 2.0f * row.spheres[i].y, 0.05f) << "sphere " << i;
    }
    EXPECT_EQ(i, row.spheres.size());
  }
  f.asServer([&] { b->destroy(); });
  f.frames(2);
}

}  // namespace

// (base + 100 x planet) x factor in single precision, truncated toward zero; a product that is
// no number or lies beyond the hit points' range gives none.
TEST(BarrierRule, HitPointsByBaseFactorAndPlanet) {
  const struct {
    int32_t base, planet;
    float factor;
    int32_t hitPoints;
  } cases[] = {
      {2000, 3, 0.5f, 1150},  {500, 0, 1.0f, 500},   {500, 1, 1.0f, 600},     {4000, 11, 1.25f, 6375},
      {1000, 2, 0.85f, 1020}, {500, 0, 0.333f, 166}, {3000, 0, 0.0f, 0},
      {500, 0, std::numeric_limits<float>::quiet_NaN(), 0}, {500, 0, std::numeric_limits<float>::infinity(), 0},
      {500, 0, 1e30f, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Barrier::hitPointsFor(c.base, c.planet, c.factor), c.hitPoints)
        << c.base << " on planet " << c.planet << " x " << c.factor;
}

// Every kind on every peer, on planet 0 at factor 1 and on planet 3 at factor 0.5: hit points,
// frames, worth, drops, weaknesses and spheres, scaled with the barrier.
TEST(BarrierPeers, EveryKindByPlanetAndFactor) {
  const std::vector<SphereRow> three16 = {{16, 0, 2}, {12, -22, 0}, {12, 22, 0}};
  const KindRow rows[] = {
      {"BarrierA", 15, 4000, 100000, 0.0f, 1.0f, false, true, {{18, 0, 0}}},
      {"BarrierB", 9, 1000, 10000, -0.1f, 1.0f / 60.0f, true, true, {{12, 0, 0}, {12, -22, 0}, {12, 22, 0}}},
      {"BarrierC", 6, 2000, 15000, -0.2f, 1.0f / 70.0f, true, true, three16},
      {"BarrierD", 3, 1000, 12000, -0.1f, 1.0f / 80.0f, true, true, three16},
      {"BarrierE", 0, 500, 10000, 0.0f, 1.0f / 90.0f, true, true, {{12, 0, 2}, {12, -22, 0}, {12, 22, 0}}},
      {"BarrierF", 12, 2000, 12000, -0.2f, 0.02f, true, true, {{20, 0, 0}, {16, -22, 0}, {16, 22, 0}}},
      {"BarrierApplecore", 0, 3000, 25000, -0.4f, 0.5f, false, false, {{22, 0, 0}, {12, -22, 0}, {12, 22, 0}}},
  };
  BarrierField f;
  for (int32_t planet : {0, 3}) {
    f.onPlanet(planet);
    const float factor = planet == 0 ? 1.0f : 0.5f;
    auto hp = [&](const KindRow& r) { return Barrier::hitPointsFor(r.baseHitPoints, planet, factor); };
    expectKind<BarrierA>(f, rows[0], planet, factor, hp(rows[0]));
    expectKind<BarrierB>(f, rows[1], planet, factor, hp(rows[1]));
    expectKind<BarrierC>(f, rows[2], planet, factor, hp(rows[2]));
    expectKind<BarrierD>(f, rows[3], planet, factor, hp(rows[3]));
    expectKind<BarrierE>(f, rows[4], planet, factor, hp(rows[4]));
    expectKind<BarrierF>(f, rows[5], planet, factor, hp(rows[5]));
    expectKind<BarrierApplecore>(f, rows[6], planet, factor, hp(rows[6]));
  }
  EXPECT_EQ(Barrier::hitPointsFor(2000, 3, 0.5f), 1150) << "BarrierC, factor 0.5, planet 3";
  BarrierApplecore* core = f.barrier<BarrierApplecore>({0, 0, 0});
  for (BarrierApplecore* copy : f.copies(core)) {
    ASSERT_NE(copy->pBarrierTexture, nullptr);
    EXPECT_EQ(copy->pBarrierTexture->skins.size(), 3u) << "the apple core's own picture";
    EXPECT_DOUBLE_EQ(copy->attackIntervalMin, 3.0);
    EXPECT_DOUBLE_EQ(copy->attackIntervalMax, 7.0);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// With 3 stages of a 2000-point barrier, hits of the cap (500, however hard the shot) show the
// kind's first frame, then the next two as the stages rise; the killing hit changes no frame,
// and the killer's player gets the points on every peer while the wave's kills stay as they are.
TEST(BarrierPeers, DamageStagesShowTheNextFramesAndOneHitTakesAtMost500) {
  BarrierField f;
  TestGameObject* ship = f.giveShips({{0, -250, 0}, {300, -250, 0}})[0];
  BarrierC* b = f.barrier<BarrierC>({0, 100, 0});
  for (BarrierC* copy : f.copies(b)) copy->dropChance.fill(0.0f);
  const struct {
    int32_t hitPoints, stage, frame;
  } steps[] = {{1500, 0, 6}, {1000, 1, 7}, {500, 2, 8}};
  for (const auto& s : steps) {
    f.hit(b, ship, 100000);
    for (BarrierC* copy : f.copies(b)) {
      EXPECT_EQ(copy->hitPoints, s.hitPoints);
      EXPECT_EQ(copy->damageStage, s.stage);
      EXPECT_EQ(copy->pSkin, copy->pBarrierTexture->skins[size_t(s.frame)]) << s.hitPoints;
    }
  }
  const auto id = static_cast<uint32_t>(b->objectUID);
  Skin* shown = b->pSkin;
  const int32_t kills = f.gc->waveStats.enemiesKilled;
  f.asServer([&] {
    auto* sphere = static_cast<HitSphere*>(b->hitSpheres.getFirstChild());
    HitSphere::damageOwner(sphere, ship, 100000, 2, 0.0f, 95.0f, 0.0f);
  });
  // The server's barrier, dead but not yet gone from the tree.
  EXPECT_EQ(b->hitPoints, 0);
  EXPECT_EQ(b->pSkin, shown) << "the killing hit keeps the frame";
  f.frames(3);
  EXPECT_TRUE(f.goneEverywhere(id));
  for (PlayerInfo* p : f.copies(f.players()[0])) EXPECT_EQ(p->score, 15000);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.enemiesKilled, kills);
  f.run(3.0);  // the clients' sparks play out
  EXPECT_EQ(f.h.divergence(), "");
}

// With one player and no difficulty: flu glop does 85 % of its damage, the crazy beam 125 %,
// a laser shot 100 %; the apple core's block takes all three whole.
TEST(BarrierPeers, FluGlopAndCrazyBeamFactors) {
  const struct {
    const char* what;
    bool bCore;
    int32_t kind, dealt;
  } cases[] = {
      {"flu glop", false, 0x80, 170},      {"crazy beam", false, 0x10, 250},     {"laser", false, 0x02, 200},
      {"flu glop on the core", true, 0x80, 200}, {"crazy beam on the core", true, 0x10, 200},
  };
  BarrierField f(1);
  TestGameObject* ship = f.giveShips({{0, -250, 0}})[0];
  for (const auto& c : cases) {
    Barrier* b = c.bCore ? static_cast<Barrier*>(f.barrier<BarrierApplecore>({0, 100, 0}))
                         : static_cast<Barrier*>(f.barrier<BarrierE>({0, 100, 0}));
    const int32_t before = b->hitPoints;
    f.hit(b, ship, 200, c.kind);
    for (Barrier* copy : f.copies(b)) EXPECT_EQ(before - copy->hitPoints, c.dealt) << c.what;
    f.asServer([&] { b->destroy(); });
    f.frames(2);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Machine-gun shots of the wingman's kind flown from below into a wall of three barriers: every
// peer's barriers take the same hits, show the same frames and die in the same frame, and the
// shooter's player gets the same points everywhere.
TEST(BarrierShots, ShotsHitBarriersAlikeOnEveryPeer) {
  BarrierField f;
  f.giveShips({{0, -250, 0}, {300, -250, 0}});
  PlayerInfo* shooter = f.players()[0];
  std::vector<BarrierE*> wall;
  for (float x : {-100.0f, 0.0f, 100.0f}) wall.push_back(f.barrier<BarrierE>({x, 100, 0}));
  for (BarrierE* b : wall)
    for (BarrierE* copy : f.copies(b)) copy->dropChance.fill(0.0f);
  const std::vector<uint32_t> ids = {uint32_t(wall[0]->objectUID), uint32_t(wall[1]->objectUID),
                                     uint32_t(wall[2]->objectUID)};
  // Fourteen shots into the left block (38 hit points each with two players: 500 is gone after
  // fourteen), six into the middle one, none into the right one.
  for (int shot = 0; shot < 20; ++shot) {
    const float x = shot < 14 ? -100.0f : 0.0f;
    f.asServer([&] {
      ::spawn<BulletMachineGunAlt>(f.gc->playerShotLayer, [&](BulletMachineGunAlt* bullet) {
        BulletFast::launch(bullet, shooter, {x, -200, 0}, PI / 2.0f, 3000.0f);
      });
    });
    f.frames(5);
    if (shot == 13 || shot == 19) {
      for (size_t i = 1; i < wall.size(); ++i) {
        if (f.goneEverywhere(ids[i])) continue;
        for (BarrierE* copy : f.copies(wall[i])) {
          EXPECT_EQ(copy->hitPoints, wall[i]->hitPoints) << "block " << i;
          EXPECT_EQ(copy->damageStage, wall[i]->damageStage) << "block " << i;
        }
      }
    }
  }
  f.frames(10);
  EXPECT_TRUE(f.goneEverywhere(ids[0])) << "fourteen shots break the lightest block";
  EXPECT_EQ(wall[1]->hitPoints, 500 - 6 * 38);
  EXPECT_EQ(wall[1]->damageStage, 1);
  EXPECT_EQ(wall[2]->hitPoints, 500);
  for (NetRole* role : f.roles()) {
    auto* middle = dynamic_cast<BarrierE*>(role->findObject(ids[1]));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->hitPoints, 500 - 6 * 38);
    EXPECT_EQ(middle->pSkin, middle->pBarrierTexture->skins[1]);
  }
  for (PlayerInfo* p : f.copies(shooter)) EXPECT_EQ(p->score, 10000);
  f.run(3.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// A barrier tied to an object goes, silently, at the server's next tick once that object is
// gone: no points, no death, on every peer. An untied barrier stays.
TEST(BarrierLink, TheLinkedObjectTakesTheBarrierAlong) {
  BarrierField f;
  f.giveShips({{0, -250, 0}, {300, -250, 0}});
  TestEnemy* anchor = f.spawn<TestEnemy>({0, 200, 0}, 100, 10.0f);
  f.frames(1);
  BarrierB* tied = f.barrier<BarrierB>({-100, 100, 0}, 1.0f, 1.0f, anchor);
  BarrierB* free = f.barrier<BarrierB>({100, 100, 0});
  for (BarrierB* copy : f.copies(tied)) {
    EXPECT_TRUE(copy->bLinked);
    EXPECT_NE(copy->getLinkedObject(), nullptr);
  }
  for (BarrierB* copy : f.copies(free)) EXPECT_FALSE(copy->bLinked);
  const auto tiedId = static_cast<uint32_t>(tied->objectUID);
  f.asServer([&] { anchor->bDeleted = true; });
  f.frames(3);
  EXPECT_TRUE(f.goneEverywhere(tiedId));
  EXPECT_FALSE(f.goneEverywhere(static_cast<uint32_t>(free->objectUID)));
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  EXPECT_EQ(f.h.divergence(), "");
}

// An optional barrier alone (no required enemy counted) vanishes on every peer once more than
// two seconds have passed without one, with no points; one that is required stays.
TEST(BarrierVanish, OptionalBarriersVanishTwoSecondsAfterTheRequiredEnemies) {
  BarrierField f;
  f.giveShips({{0, -250, 0}, {300, -250, 0}});
  BarrierD* optional = f.barrier<BarrierD>({-100, 100, 0});
  f.asServer([&] { Enemy::setOptional(optional); });
  TestEnemy* required = f.spawn<TestEnemy>({100, 200, 0}, 100, 10.0f);
  f.run(3.0);
  const auto id = static_cast<uint32_t>(optional->objectUID);
  EXPECT_FALSE(f.goneEverywhere(id)) << "a required enemy is in play";
  f.asServer([&] { Enemy::die(required, nullptr); });
  f.run(1.8);
  EXPECT_FALSE(f.goneEverywhere(id));
  f.run(0.5);
  EXPECT_TRUE(f.goneEverywhere(id));
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  f.run(4.5);  // the clients' smoke plays out
  EXPECT_EQ(f.h.divergence(), "");
}

// The apple core's attack makes the same red bolt on every peer, along the heading pi at 256 a
// second.
TEST(BarrierApplecoreAttack, TheBoltFallsAlikeOnEveryPeer) {
  BarrierField f;
  BarrierApplecore* core = f.barrier<BarrierApplecore>({0, 100, 0});
  for (BarrierApplecore* copy : f.copies(core)) copy->attackIntervalMin = 0.0;
  f.asServer([&] { Enemy::attack(core, core->position, 0); });
  f.frames(10);
  std::vector<BulletBolt4a*> bolts;
  for (GameController* gc : f.controllers()) {
    std::vector<BulletBolt4a*> mine;
    for (ChildIterator it(gc->enemyShotLayer); !it.bEnd; it.advance())
      if (auto* bolt = dynamic_cast<BulletBolt4a*>(static_cast<OxaBase*>(it.current))) mine.push_back(bolt);
    ASSERT_EQ(mine.size(), 1u);
    bolts.push_back(mine[0]);
  }
  for (BulletBolt4a* bolt : bolts) {
    EXPECT_EQ(bolt->objectUID, bolts[0]->objectUID);
    EXPECT_EQ(bolt->color, 0xFFFF0000u);
    EXPECT_NEAR(bolt->position.x, -25.6f, 0.5f) << "a tenth of a second along the heading pi at 256";
    EXPECT_NEAR(bolt->position.y, 100.0f, 0.5f);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// What the kinds load is in the data set: every kind's three stages in its picture ("barrier"
// has six looks of three, "barrierApplecore" one), the end caps, sounds and the spark frame.
TEST(BarrierData, ThePicturesHoldEveryKindsStages) {
  BarrierField f;
  gametest::StandInMedia& media = *f.session->media;
  EXPECT_GE(media.frames("barrier"), 15 + 3) << "BarrierA's frames are the last";
  EXPECT_GE(media.frames("barrierApplecore"), 3);
  EXPECT_GE(media.frames("sparkB"), 2);
  for (const char* sound : {"impactIron1", "vanish", "explosionMedium", "zap4"})
    EXPECT_NE(media.sound(sound), nullptr) << sound;
}

// A picture short of a kind's frames (data from a damaged set) is never fatal: the barrier
// keeps the frame it shows when its stage has none.
TEST(BarrierData, AStageWithoutItsFrameKeepsTheFrameShown) {
  BarrierField f;
  auto* shortPicture = new Texture();
  for (int i = 0; i < 7; ++i) shortPicture->skins.push_back(new Skin());
  f.stand.emplace_back(shortPicture);
  f.session->media->replace("barrier", shortPicture);
  TestGameObject* ship = f.giveShips({{0, -250, 0}, {300, -250, 0}})[0];
  BarrierC* b = f.barrier<BarrierC>({0, 100, 0});
  for (BarrierC* copy : f.copies(b)) EXPECT_EQ(copy->pSkin, shortPicture->skins[6]);
  f.hit(b, ship, 100000);
  f.hit(b, ship, 100000);
  for (BarrierC* copy : f.copies(b)) {
    EXPECT_EQ(copy->damageStage, 1);
    EXPECT_EQ(copy->pSkin, shortPicture->skins[6]) << "frame 7 is not there";
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A state copy whose link is no game object or whose arc lies beyond a whole turn is refused
// with a warning; the client keeps its barrier as it was.
TEST(BarrierState, StateCopyOutOfRangeIsRefused) {
  BarrierField f;
  BarrierE* b = f.barrier<BarrierE>({0, 100, 0});
  BarrierE* mine = f.copies(b)[1];
  OxaBase* stranger = nullptr;
  f.asServer([&] { stranger = ::spawn<MoverFixed>(nullptr, [](MoverFixed*) {}); });
  f.frames(1);
  for (bool bStranger : {true, false}) {
    const int warnings = f.h.env.countInLog("WARNING: Barrier::serializeState");
    Packet p;
    f.asServer([&] {
      if (bStranger)
        b->linkedObject.setTarget(stranger);
      else
        b->arcAngle = 9.0f;
      b->serializeState(&p);
      b->linkedObject.setTarget(nullptr);
      b->arcAngle = 0.0f;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok()) << bStranger;
    EXPECT_EQ(f.h.env.countInLog("WARNING: Barrier::serializeState") - warnings, 1) << bStranger;
    EXPECT_EQ(mine->getLinkedObject(), nullptr);
    EXPECT_EQ(mine->arcAngle, 0.0f);
  }
}
