// The last egg cannon: the lane rule and the bolts' aim; on a server and two clients its
// construction (a million hit points in the wave's total, the glide in to 110 zoom inside the
// edge over 4 s), the cycle timed from its first volley at each damage stage (6.5, 10.5, 13.5,
// 23 and 34.5 s) with the lasers never twice in one lane, the six drops of each stage rise (one
// set for a hit that crosses two thresholds, none for the killing hit), the aimed bolts that a
// player without a ship or standing on a bolt's origin does not get while the server's draws
// stay; the warnings, rings and flares the clients show in their layers; and state copies and
// calls no honest server sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "LastCannonField.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/beams/WarningBeam.h"
#include "game/bosses/eggcannon/BossEggCannonPart.h"
#include "game/bosses/motherhen/BossMotherRuz4B.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "game/enemies/ViruvorAlt.h"
#include "game/pickups/Collectible.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletElectricityArc.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/EnemyServices.h"
#include "platform/window/MainWindow.h"

using eggcannontest::LastCannonField;
using hostilecall::Field;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double FRAME = gametest::GameHarness::FRAME;

}  // namespace

// A lane is drawn again until it differs from the last one; the fight's first lane (after -1)
// is whatever the first draw gives. The eight lanes lie evenly from -0.4 h to 0.4 h.
TEST(BossEggCannonB, LaneRuleAndLanes) {
  const struct {
    int32_t last;
    std::vector<uint32_t> draws;
    int32_t lane;
    size_t used;
  } cases[] = {
      {-1, {0}, 0, 1}, {-1, {7, 7}, 7, 1}, {3, {3, 3, 5}, 5, 3}, {0, {0, 7}, 7, 2}, {7, {6}, 6, 1}, {5, {5, 5, 5, 5, 4}, 4, 5},
  };
  for (const auto& c : cases) {
    size_t used = 0;
    const int32_t lane = BossEggCannonB::pickLane(c.last, [&] { return c.draws[used++]; });
    EXPECT_EQ(lane, c.lane) << "after lane " << c.last;
    EXPECT_EQ(used, c.used) << "after lane " << c.last;
  }
  const float h = 1800.0f;
  const struct {
    int32_t lane;
    float y;
  } lanes[] = {{0, -720.0f}, {7, 720.0f}, {1, -720.0f + 1440.0f / 7.0f}, {4, -720.0f + 4.0f * 1440.0f / 7.0f}};
  for (const auto& l : lanes) EXPECT_NEAR(BossEggCannonB::laneY(l.lane, h), l.y, 1e-3f) << l.lane;
  const struct {
    Vector3 from, target;
    bool bAimed;
    float heading;
  } aims[] = {
      {{1200, 0, 0}, {0, 0, 0}, true, PI},
      {{1200, -675, 0}, {1200, 0, 0}, true, PI / 2},
      {{0, 0, 0}, {-3, -4, 0}, true, std::atan2(-4.0f, -3.0f)},
      {{1200, 675, 0}, {1200, 675, 0}, false, 0.0f},
  };
  for (const auto& a : aims) {
    float heading = 0.0f;
    EXPECT_EQ(BossEggCannonB::boltHeading(a.from, a.target, &heading), a.bAimed) << a.target.x << "," << a.target.y;
    if (a.bAimed) {
      EXPECT_NEAR(std::remainder(heading - a.heading, 2.0f * PI), 0.0f, 1e-6f);
    }
  }
}

// Built alike on every peer: a million hit points counted in the wave's total, no weak or
// resisted kind, 100,000 points, the zoom as its size; it starts 0.75 w out and glides in over
// 4 s to 110 zoom inside the edge, where it stays.
TEST(BossEggCannonBPeers, IsBuiltAlikeAndGlidesIn) {
  LastCannonField f(11u);
  int32_t before = 0;
  f.h.asServer([&] { before = enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED); });
  BossEggCannonB* cannon = f.make();
  f.h.frames(1);
  const float w = 800.0f * LastCannonField::ZOOM;
  const float rest = BossEggCannonB::restX(w, LastCannonField::ZOOM);
  EXPECT_EQ(rest, w / 2.0f - 330.0f);
  for (BossEggCannonB* copy : f.copies(cannon)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, BossEggCannonB::HIT_POINTS);
    EXPECT_EQ(copy->maxHitPoints, BossEggCannonB::HIT_POINTS);
    EXPECT_EQ(copy->damageStage, 0);
    EXPECT_EQ(copy->weakKinds, 0u);
    EXPECT_EQ(copy->resistantKinds, 0u);
    EXPECT_EQ(copy->basePoints, BossEggCannonB::POINTS);
    EXPECT_EQ(copy->scale.x, LastCannonField::ZOOM);
    EXPECT_EQ(copy->lastLane, -1);
    EXPECT_EQ(copy->state, BossEggCannonB::RESTART);
    EXPECT_NE(copy->getPart(), nullptr);
    EXPECT_GT(copy->position.x, rest + 0.5f * (0.75f * w - rest)) << "still far out";
  }
  f.h.asServer([&] {
    EXPECT_EQ(enemy_services::stat(enemy_services::HIT_POINTS_SPAWNED) - before, BossEggCannonB::HIT_POINTS);
  });
  f.h.run(4.2);
  for (BossEggCannonB* copy : f.copies(cannon)) {
    EXPECT_NEAR(copy->position.x, rest, 10.0f) << "in place, trembling a little";
    EXPECT_EQ(copy->position.x, cannon->position.x);
    EXPECT_EQ(copy->position.y, cannon->position.y);
  }
  f.kill(cannon);
  f.h.run(6.0);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

namespace {

enum Kind { CHICKENS, WARNING, BEAMS, BOLTS, SHIP, LASER };
const char* const KIND_NAMES[] = {"chickens", "warning", "beams", "bolts", "ship", "laser"};
struct Event {
  Kind kind;
  double at;
};

// A cycle at the stage from its first volley, up to and with the next cycle's first volley.
std::vector<Event> cycleAt(int32_t stage, double next) {
  std::vector<Event> events;
  const auto series = [&](Kind kind, double from, int n) {
    for (int i = 0; i < n; ++i) events.push_back({kind, from + 0.5 * i});
  };
  series(CHICKENS, 0.0, 6);
  if (stage >= 1) events.insert(events.end(), {{WARNING, 5.5}, {BEAMS, 6.5}});
  if (stage >= 2) series(BOLTS, 10.5, 5);
  if (stage >= 3) events.push_back({SHIP, 15.5});
  if (stage >= 4) series(LASER, 25.5, 15);
  events.push_back({CHICKENS, next});
  return events;
}

}  // namespace

// The first volley comes 4 s after the cannon is made; from it the cycle at each stage, as every
// peer sees its attacks come: six chicken volleys half a second apart, then at stage 1 and up
// the warning at 5.5 s and the beams at 6.5 s, at 2 and up five bolt volleys from 10.5 s, at 3
// and up a mother-hen ship at 15.5 s, at 4 fifteen lasers from 25.5 s, and the next cycle. Each
// step of the server's timer may end a frame late, the next counting from there. Undamaged it
// fires nothing but chickens. No two lasers in a row share a lane.
TEST(BossEggCannonBPeers, CycleGrowsWithTheDamageStage) {
  const struct {
    int32_t stage;
    double length;
  } cycles[] = {{0, 6.5}, {1, 10.5}, {2, 13.5}, {3, 23.0}, {4, 34.5}};
  for (const auto& c : cycles) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    LastCannonField f(100u + uint32_t(c.stage));
    BossEggCannonB* cannon = f.make();
    f.h.frames(1);
    // The stage from the start: its hit points right at its upper edge.
    if (c.stage > 0) f.hitTo(cannon, BossEggCannonB::HIT_POINTS - 200000 * c.stage);
    const double made = c.stage > 0 ? 2 * FRAME : FRAME;
    const std::vector<BossEggCannonB*> cannons = f.copies(cannon);
    const std::vector<GameController*> gcs = f.controllers();
    for (BossEggCannonB* copy : cannons) ASSERT_EQ(copy->damageStage, c.stage);
    const std::vector<Event> expected = cycleAt(c.stage, c.length);
    struct Look {
      std::set<int32_t> chickens, beams, bolts, ships, lasers;
      int32_t state = 0;
      std::vector<Event> seen;
      std::vector<float> laserY;
    };
    std::vector<Look> looks(gcs.size());
    const double until = 4.0 + c.length + 0.5;
    for (double t = made + FRAME; t < until; t += FRAME) {
      f.h.frame();
      for (size_t k = 0; k < gcs.size(); ++k) {
        Look& l = looks[k];
        const auto note = [&](Kind kind, size_t n) {
          if (n) l.seen.push_back({kind, t});
        };
        note(CHICKENS, f.fresh<ViruvorAlt>(l.chickens, cannons[k]));
        note(BEAMS, f.fresh<BulletElectricityArcBeam>(l.beams, gcs[k]->enemyShotLayer));
        note(BOLTS, f.fresh<BulletBolt2aa>(l.bolts, gcs[k]->enemyShotLayer));
        note(SHIP, f.fresh<BossMotherRuz4B>(l.ships, cannons[k]));
        const size_t lasers = l.lasers.size();
        note(LASER, f.fresh<BulletThickLaserRed>(l.lasers, gcs[k]->enemyShotLayer));
        if (l.lasers.size() > lasers)
          for (BulletThickLaserRed* laser : wavetest::childrenOf<BulletThickLaserRed>(gcs[k]->enemyShotLayer))
            if (laser->objectUID == *l.lasers.rbegin()) l.laserY.push_back(laser->position.y);
        if (cannons[k]->state == BossEggCannonB::BEAM_WARNING && l.state != BossEggCannonB::BEAM_WARNING)
          l.seen.push_back({WARNING, t});
        l.state = cannons[k]->state;
      }
    }
    for (size_t k = 0; k < gcs.size(); ++k) {
      SCOPED_TRACE("peer " + std::to_string(k));
      const std::vector<Event>& seen = looks[k].seen;
      ASSERT_EQ(seen.size(), expected.size());
      EXPECT_NEAR(seen[0].at, 4.0, FRAME + 0.005) << "the first volley 4 s after it was made";
      for (size_t s = 0; s < seen.size(); ++s) {
        EXPECT_EQ(seen[s].kind, expected[s].kind) << "event " << s << ": " << KIND_NAMES[expected[s].kind];
        if (!s) continue;
        const double gap = seen[s].at - seen[s - 1].at, planned = expected[s].at - expected[s - 1].at;
        EXPECT_GE(gap, planned - 0.005) << "event " << s;
        EXPECT_LE(gap, planned + FRAME + 0.005) << "event " << s;
      }
      EXPECT_EQ(looks[k].chickens.size(), 7u * 5u) << "five chickens a volley";
      EXPECT_EQ(looks[k].beams.size(), c.stage >= 1 ? 4u : 0u) << "four beams";
      EXPECT_EQ(looks[k].bolts.size(), c.stage >= 2 ? 15u : 0u) << "three bolts a volley at two ships";
      const std::vector<float>& ys = looks[k].laserY;
      ASSERT_EQ(ys.size(), c.stage >= 4 ? 15u : 0u);
      for (size_t i = 0; i < ys.size(); ++i) {
        const float lane = (ys[i] / 1800.0f + 0.4f) * 7.0f / 0.8f;
        EXPECT_NEAR(lane, std::round(lane), 1e-3f) << "laser " << i << " on a lane";
        if (i) {
          EXPECT_NE(ys[i], ys[i - 1]) << "laser " << i << " in the lane of the one before";
        }
      }
    }
    f.kill(cannon);
    f.h.run(10.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// Each rise of the damage stage drops three power-ups, then three gifts, from 50 units above the
// top within [-0.4 w, 0.25 w) on every peer; one hit that crosses two thresholds is one rise
// with one set; a hit within a stage drops nothing, nor does the killing hit.
TEST(BossEggCannonBPeers, EachStageRiseDropsThreePowerUpsAndThreeGifts) {
  LastCannonField f(23u);
  const struct {
    const char* what;
    int32_t from, to, stage;
    size_t sets;
  } cases[] = {
      {"within stage 0", 1000000, 850000, 0, 0},    {"exactly 800,000", 800001, 800000, 1, 1},
      {"within stage 1", 790000, 610000, 1, 0},     {"from above 800,000 to 600,000", 800001, 600000, 2, 1},
      {"from above 800,000 to below", 900000, 500000, 2, 1},
      {"exactly 600,000", 600001, 600000, 2, 1},    {"exactly 400,000", 400001, 400000, 3, 1},
      {"exactly 200,000", 200001, 200000, 4, 1},    {"to the last point", 199000, 1, 4, 0},
      {"the killing hit", 200001, 0, 0, 0},
  };
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float w = field.right - field.left;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BossEggCannonB* cannon = f.make();
    f.h.frames(1);
    // The cannon at `from`, its stage taken there (by a hit of one point).
    if (c.from < BossEggCannonB::HIT_POINTS) f.hitTo(cannon, c.from);
    std::vector<std::vector<int32_t>> had;
    for (GameController* gc : f.controllers()) {
      std::vector<int32_t> ids;
      for (Collectible* item : wavetest::childrenOf<Collectible>(gc->collectibleLayer)) ids.push_back(item->objectUID);
      had.push_back(ids);
    }
    f.hitTo(cannon, c.to, c.from - c.to);
    const std::vector<GameController*> gcs = f.controllers();
    std::vector<std::vector<Collectible*>> fresh(gcs.size());
    for (size_t k = 0; k < gcs.size(); ++k) {
      if (c.to > 0) {
        EXPECT_EQ(f.copies(cannon)[k]->damageStage, c.stage) << "peer " << k;
      }
      for (Collectible* item : wavetest::childrenOf<Collectible>(gcs[k]->collectibleLayer))
        if (std::find(had[k].begin(), had[k].end(), item->objectUID) == had[k].end()) fresh[k].push_back(item);
      ASSERT_EQ(fresh[k].size(), 6u * c.sets) << "peer " << k;
      for (size_t i = 0; i < fresh[k].size(); ++i) {
        const Collectible* item = fresh[k][i];
        const bool bGift = i % 6 >= 3;
        EXPECT_EQ(dynamic_cast<const CollectibleGift*>(item) != nullptr, bGift) << "item " << i;
        EXPECT_EQ(dynamic_cast<const CollectiblePowerup*>(item) != nullptr, !bGift) << "item " << i;
        EXPECT_GE(item->position.x, -0.4f * w - 1.0f) << "item " << i;
        EXPECT_LT(item->position.x, 0.25f * w + 1.0f) << "item " << i;
        EXPECT_NEAR(item->position.y, field.top + 50.0f, 5.0f) << "item " << i << ": just made, falling";
        EXPECT_EQ(item->objectUID, fresh[0][i]->objectUID) << "peer " << k << " item " << i;
        EXPECT_EQ(item->position.x, fresh[0][i]->position.x) << "peer " << k << " item " << i;
      }
    }
    if (c.to > 0) f.kill(cannon);
    f.h.frames(2);
  }
  f.h.run(12.0);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

namespace {

// The server's draws between two states of the local generator.
int drawsBetween(uint32_t from, uint32_t to) {
  uint32_t s = from;
  for (int n = 0; n < 64; ++n, s = s * 214013u + 2531011u)
    if (s == to) return n;
  return -1;
}

}  // namespace

// The aimed bolts: each of the three origins (the lower quarter line, the centre line, the upper
// quarter line at the positive-x edge) draws one player from the server's own generator and
// fires at that player's ship; a player without a ship, or whose ship stands on the origin,
// gets no bolt. The draws stay three a volley, the call still reaches every client (and plays
// "zap6" there), and the bolts that are fired reach every peer.
TEST(BossEggCannonBPeers, AimedBoltsOnlyAtShipsOffTheirOrigin) {
  const struct {
    const char* what;
    size_t shipless;
    int onOrigin;  // the first player's ship stands on this origin, or nowhere (-1)
  } cases[] = {{"every player with a ship", 0, -1},
               {"one player without a ship", 1, -1},
               {"no ship at all", 2, -1},
               {"a ship on the centre origin", 0, 1},
               {"a ship on the upper origin, the other without", 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LastCannonField f(31u + uint32_t(c.shipless), c.shipless);
    BossEggCannonB* cannon = f.make();
    f.h.frames(1);
    const EdgeRect field = f.gc->getPlayfieldBounds();
    const float w = field.right - field.left, h = field.top - field.bottom;
    const Vector3 origins[] = {{w / 2, -0.375f * h, 0}, {w / 2, 0, 0}, {w / 2, 0.375f * h, 0}};
    const std::vector<PlayerInfo*> players = f.players();
    if (c.onOrigin >= 0)
      for (GameObject* ship : f.copies(f.ship(0))) {
        ship->position = origins[c.onOrigin];
        ship->updateXform();
      }
    NetRole* server = f.h.server.get();
    RuntimeClassManager::getInstance()->build();
    const int32_t callIndex = RuntimeClassManager::getInstance()->findByName("BossEggCannonBAttackRPC")->index;
    int expectedBolts = 0;
    for (int volley = 0; volley < 4; ++volley) {
      const uint32_t before = gameRandomState;
      const int32_t calls = server->rpcCount[size_t(callIndex)];
      f.h.asServer([&] { BossEggCannonB::attack(cannon, cannon->position, BossEggCannonB::ATTACK_BOLTS); });
      EXPECT_EQ(server->rpcCount[size_t(callIndex)] - calls, 1) << "the call goes to the clients all the same";
      // Whom each pick drew, in the order of the player list; a bolt made draws its own look.
      uint32_t s = before;
      int fired = 0;
      for (int i = 0; i < 3; ++i) {
        s = s * 214013u + 2531011u;
        PlayerInfo* picked = players[(s >> 16) % players.size()];
        auto* ship = dynamic_cast<GameObject*>(picked->ship.get());
        if (!ship || (picked == players[0] && c.onOrigin == i)) continue;
        ++fired;
        s = s * 214013u + 2531011u;
      }
      EXPECT_EQ(gameRandomState, s) << "volley " << volley << ": one pick a bolt, made or not";
      EXPECT_EQ(drawsBetween(before, gameRandomState), 3 + fired) << "volley " << volley;
      expectedBolts += fired;
    }
    f.h.frames(2);
    for (GameController* gc : f.controllers()) {
      const auto bolts = wavetest::childrenOf<BulletBolt2aa>(gc->enemyShotLayer);
      ASSERT_EQ(int(bolts.size()), expectedBolts);
      for (BulletBolt2aa* bolt : bolts) EXPECT_GT(bolt->position.x, w / 2 - 100.0f) << "from the positive-x edge";
    }
    if (c.shipless == 2) {
      EXPECT_EQ(expectedBolts, 0);
    }
    f.kill(cannon);
    f.h.run(8.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

namespace {
class LastCannonMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    cannon = new BossEggCannonB();
    server.registerObject(cannon);
    part = new BossEggCannonPart();
    server.registerObject(part);
    cannon->cannonPart.setTarget(part);
    bolt = new BulletBolt2aa();
    server.registerObject(bolt);
  }
  BossEggCannonB* cannon = nullptr;
  BossEggCannonPart* part = nullptr;
  BulletBolt2aa* bolt = nullptr;
};
}  // namespace

// The messages under their ids, the server's alone: construct, attack (a point and the kind)
// and the state change.
TEST(BossEggCannonB, MessagesUnderTheirIds) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  EXPECT_EQ(BossEggCannonB::staticRuntimeClass()->name, "_a9eaa049");
  EXPECT_EQ(BossEggCannonB::staticRuntimeClass()->parent, BossEggCannon::staticRuntimeClass());
  const struct {
    const char* cppName;
    uint32_t id;
  } messages[] = {{"BossEggCannonBConstructRPC", 0xd2dee3f1},
                  {"BossEggCannonBAttackRPC", 0xdac99fe4},
                  {"BossEggCannonBOnStateChangeRPC", 0xc1c24f30}};
  for (const auto& msg : messages) {
    RuntimeClass* rc = m->findById(msg.id);
    ASSERT_NE(rc, nullptr) << msg.cppName;
    EXPECT_EQ(rc->cppName, msg.cppName);
    EXPECT_EQ(rc->parent, RPC::staticRuntimeClass()) << msg.cppName;
    std::unique_ptr<RPC> call(rc->createMessage());
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->bOnServer);
    EXPECT_TRUE(call->bOnClient);
    EXPECT_FALSE(call->bClientMayCall) << msg.cppName;
  }
}

// A copy with a stage the cannon has not, a last lane off the eight (or below none), or a
// volley count below 0 or past the longest series is refused whole with one warning; an honest
// one is taken.
TEST_F(LastCannonMessageTest, ForgedStateCopiesAreRefused) {
  BossEggCannonB* mine = onClient(cannon);
  mine->state = BossEggCannonB::AIMED_BOLTS;
  mine->lastLane = 2;
  mine->volleyCount = 3;
  const struct {
    const char* what;
    int32_t stage, lane, volleys;
    bool bTaken;
  } cases[] = {
      {"a stage past the last", 7, 0, 0, false},       {"a negative stage", -1, 0, 0, false},
      {"a lane past the eighth", 6, 8, 0, false},      {"a lane below none", 6, -2, 0, false},
      {"a negative volley count", 1, 0, -1, false},    {"volleys past the lasers", 6, 0, 15, false},
      {"an honest copy", 6, 7, 14, true},              {"an honest first copy", 0, -1, 0, true},
  };
  for (const auto& c : cases) {
    server.makeCurrent();
    cannon->state = c.stage;
    cannon->lastLane = c.lane;
    cannon->volleyCount = c.volleys;
    Packet p;
    cannon->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int32_t stateBefore = mine->state, laneBefore = mine->lastLane, volleysBefore = mine->volleyCount;
    const int warnings = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bTaken) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, c.bTaken ? 0 : 1) << c.what;
    EXPECT_EQ(mine->state, c.bTaken ? c.stage : stateBefore) << c.what;
    EXPECT_EQ(mine->lastLane, c.bTaken ? c.lane : laneBefore) << c.what;
    EXPECT_EQ(mine->volleyCount, c.bTaken ? c.volleys : volleysBefore) << c.what;
  }
}

// The cannon's messages from a client, to an object of another class or to one the client has
// not are dropped with a warning; an attack kind it has not is refused at the reader.
TEST_F(LastCannonMessageTest, CallsFromClientsToOtherObjectsOrOfUnknownKindsAreDropped) {
  const char* calls[] = {"BossEggCannonBConstructRPC", "BossEggCannonBAttackRPC", "BossEggCannonBOnStateChangeRPC"};
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, cannon);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
  }
  for (OxaBase* target : {static_cast<OxaBase*>(bolt), static_cast<OxaBase*>(part)})
    for (const char* call : calls) {
      const int warnings = env.countInLog("WARNING: ");
      deliver(call, target, {Field::half(0), Field::half(0), Field::integer(0)});
      EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to an object of another class";
    }
  BossEggCannonB* mine = onClient(cannon);
  for (const char* call : calls) {
    server.makeCurrent();
    auto* gone = new BossEggCannonB();
    server.registerObject(gone);
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, gone, {Field::half(0), Field::half(0), Field::integer(0)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to an object the client has not";
  }
  for (const int32_t kind : {-1, 6, 1000}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver("BossEggCannonBAttackRPC", cannon, {Field::half(0), Field::half(0), Field::integer(kind)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << kind;
  }
  EXPECT_EQ(mine->lastLane, -1) << "no laser was fired";
  EXPECT_EQ(BasicLink::count(mine), 0) << "no chicken was made";
}

namespace {

// The fight with a picture on every peer, so the clients build their warnings, rings and flares
// from frames of an empty texture.
struct DrawnCannonField : LastCannonField {
  DrawnCannonField() : LastCannonField(41u) {
    h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
    for (const char* name : {"warningBeam:0", "ringC:0", "flareMy:1", "ringB:0", "flareBig:0"}) {
      auto* texture = new Texture(64, 32);
      stand.emplace_back(texture);
      h.media->replace(name, texture->skins[0]);
    }
  }
  ~DrawnCannonField() {
    delete h.env.engine->pOxaGraphics;
    h.env.engine->pOxaGraphics = nullptr;
    platform::destroyMainWindow();
  }
  std::vector<std::unique_ptr<Texture>> stand;
};

}  // namespace

// What the clients show of their own: the three orange warnings along the beams' lines from
// the three warned muzzles, linked to the cannon, 1.5 s long, and three rings turned at random
// for a stage rise, all in the warning layer; a white flare at each of the four muzzles in the
// top effects layer (the warning layer is the controller's lowest effect layer). The server
// shows none of them.
TEST(BossEggCannonBPeers, ClientsShowWarningsRingsAndFlaresInTheirLayers) {
  DrawnCannonField f;
  BossEggCannonB* cannon = f.make();
  f.h.frames(1);
  f.hitTo(cannon, 800000);
  std::vector<GameController*> gcs = f.controllers();
  for (size_t k = 0; k < gcs.size(); ++k)
    EXPECT_EQ(wavetest::childrenOf<ExplosionRing>(gcs[k]->effectLayer).size(), k ? 3u : 0u) << "peer " << k;
  // The warning at 9.5 s, after a cycle of volleys; the beams at 10.5 s.
  f.h.run(9.6);
  const float z = LastCannonField::ZOOM;
  const Vector3 at = cannon->position;
  const Vector3 muzzles[] = {{at.x - 8 * z, at.y, 0}, {at.x - 110 * z, at.y + 200 * z, 0}, {at.x - 110 * z, at.y - 200 * z, 0}};
  for (size_t k = 0; k < gcs.size(); ++k) {
    const auto warnings = wavetest::childrenOf<WarningBeam>(gcs[k]->effectLayer);
    ASSERT_EQ(warnings.size(), k ? 3u : 0u) << "peer " << k;
    for (size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i]->color, 0xFFFF8000u);
      EXPECT_EQ(warnings[i]->target.get(), f.copies(cannon)[k]);
      EXPECT_NEAR(std::remainder(warnings[i]->rotation.z + PI, 2.0f * PI), 0.0f, 1e-5f);
      EXPECT_NEAR(warnings[i]->lifetime, 1.5 - 0.1, 0.05);
      EXPECT_NEAR(warnings[i]->position.x, muzzles[i].x, 15.0f) << "muzzle " << i;
      EXPECT_NEAR(warnings[i]->position.y, muzzles[i].y, 15.0f) << "muzzle " << i;
    }
  }
  const auto flaresBefore = [&](GameController* gc) { return wavetest::childrenOf<FlareSprite>(gc->topEffectLayer).size(); };
  std::vector<size_t> flares;
  for (GameController* gc : gcs) flares.push_back(flaresBefore(gc));
  f.h.run(1.0);
  for (size_t k = 0; k < gcs.size(); ++k) {
    EXPECT_EQ(wavetest::childrenOf<BulletElectricityArcBeam>(gcs[k]->enemyShotLayer).size(), 4u) << "peer " << k;
    EXPECT_EQ(flaresBefore(gcs[k]) - flares[k], k ? 4u : 0u) << "peer " << k;
    EXPECT_TRUE(wavetest::childrenOf<FlareSprite>(gcs[k]->effectLayer).empty()) << "peer " << k;
  }
  f.kill(cannon);
  f.h.run(8.0);
  f.clearLocalEffects();
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
