// Waves 91 and 96, "Surrounded by Droids", on a server and two clients: the members' waits, the
// variants' counts and the four paths round the safe zone; the script on every peer as the
// shared draws make it (four paths, one capped queue of three trains of 20, or of two groups of
// four trains of 10, each member waiting, then 20 s on its train's path, then removed); in play
// the trains one after another (wave 91) or four at once (wave 96), a train left alone leaving
// without a death, two kills bursting a train and letting the next in; the safe-zone ring of
// radius 200 on the clients and the ship's line in a local game only; and the wave's own
// messages, registered under their ids, a client's or a misdirected
// one dropped with a warning. Ids, poses, scores and generators agree, under two seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "game/waves/droids/DroidWaveFixture.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/droids/WaveDroidSurround.h"
#include "text/TextId.h"

using droidwavetest::DroidWaveField;
using droidwavetest::Member;
using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace wavetest {

// The wave as it is, recording the rings its start asks for.
class DroidSurroundProbe : public WaveDroidSurround {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float ax, float ay, float, float r, bool safe) override {
    ++strips;
    x = ax;
    y = ay;
    radius = r;
    bSafe = safe;
  }
  int strips = 0;
  float x = -1, y = -1, radius = -1;
  bool bSafe = false;
};
RuntimeClass oxaClass_DroidSurroundProbe(RuntimeClass::hiddenName(0x7e5749a1u), 0x7e5749a1u,
                                         makeRegisteredObject<DroidSurroundProbe>,
                                         WaveDroidSurround::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(DroidSurroundProbe)

using DroidSurroundCalls = CountingProbe<WaveDroidSurround, 0x7e5749a2u>;

}  // namespace wavetest

namespace {

struct Expected {
  float x, y, hx, hy;
};
// The four paths on the 800 x 600 field: in from beyond an edge, once round the ellipse of
// half-axes 320 and 240 counter-clockwise, out beyond the far edge.
const Expected PATHS_AT_400_300[4][7] = {
    {{-484, -240, 1, 0},
     {0, -240, 200, 0},
     {320, 0, 0, 200},
     {0, 240, -200, 0},
     {-320, 0, 0, -200},
     {0, -240, 200, 0},
     {484, -240, 200, 0}},
    {{320, -379.5f, 0, 1},
     {320, 0, 0, 200},
     {0, 240, -200, 0},
     {-320, 0, 0, -200},
     {0, -240, 200, 0},
     {320, 0, 0, 200},
     {320, 379.5f, 0, 200}},
    {{484, 240, -1, 0},
     {0, 240, -200, 0},
     {-320, 0, 0, -200},
     {0, -240, 200, 0},
     {320, 0, 0, 200},
     {0, 240, -200, 0},
     {-484, 240, -200, 0}},
    {{-320, 379.5f, 0, -1},
     {-320, 0, 0, -200},
     {0, -240, 200, 0},
     {320, 0, 0, 200},
     {0, 240, -200, 0},
     {-320, 0, 0, -200},
     {-320, -379.5f, 0, -200}},
};

struct Variant {
  int32_t wave, variant, groups, trains, members, draws;
  float spacing;
  std::vector<float> waits;
};
const Variant VARIANTS[] = {
    {91, 0, 1, 3, 20, 60, 0.35f, {0.35f, 1.05f, 1.40f, 1.75f, 2.10f, 2.45f, 2.80f, 3.15f, 3.50f, 3.85f,
                                  4.20f, 4.55f, 4.90f, 5.25f, 5.60f, 5.95f, 6.30f, 6.65f, 7.00f, 7.70f}},
    {96, 1, 2, 4, 10, 80, 0.25f, {0.25f, 0.75f, 1.00f, 1.25f, 1.50f, 1.75f, 2.00f, 2.25f, 2.50f, 3.00f}},
};

bool parkedBelow(const Enemy* e) { return e->position.y < -1000.0f; }

}  // namespace

// The waits of both variants (the first drone s, bubble k s(k + 2), the trailing drone s(n + 2)),
// the kinds, the counts, and the paths on the 800 x 600 field and on a wider one, where the
// points scale but the handles do not.
TEST(WaveDroidSurroundTables, WaitsCountsAndPaths) {
  for (const Variant& v : VARIANTS) {
    SCOPED_TRACE(v.wave);
    EXPECT_EQ(WaveDroidSurround::groupsOf(v.variant), v.groups);
    EXPECT_EQ(WaveDroidSurround::trainsOf(v.variant), v.trains);
    EXPECT_EQ(WaveDroidSurround::membersOf(v.variant), v.members);
    EXPECT_FLOAT_EQ(WaveDroidSurround::spacingOf(v.variant), v.spacing);
    ASSERT_EQ(int(v.waits.size()), v.members);
    for (int k = 0; k < v.members; ++k) {
      EXPECT_NEAR(WaveDroidSurround::waitOf(k, v.members, v.spacing), v.waits[size_t(k)], 1e-5f) << k;
      EXPECT_EQ(WaveDroidSurround::isDroid(k, v.members), k == 0 || k == v.members - 1) << k;
    }
  }
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE("path " + std::to_string(p + 1) + " point " + std::to_string(i));
      const Expected& want = PATHS_AT_400_300[p][i];
      const WaveDroidSurround::PathPoint got = WaveDroidSurround::pointOf(p, i, 400.0f, 300.0f);
      EXPECT_NEAR(got.at.x, want.x, 1e-3f);
      EXPECT_NEAR(got.at.y, want.y, 1e-3f);
      EXPECT_EQ(got.at.z, 0.0f);
      EXPECT_EQ(got.handle.x, want.hx);
      EXPECT_EQ(got.handle.y, want.hy);
      const WaveDroidSurround::PathPoint wide = WaveDroidSurround::pointOf(p, i, 600.0f, 450.0f);
      EXPECT_NEAR(wide.at.x, 1.5f * want.x, 1e-3f);
      EXPECT_NEAR(wide.at.y, 1.5f * want.y, 1e-3f);
      EXPECT_EQ(wide.handle.x, want.hx) << "a fixed handle";
      EXPECT_EQ(wide.handle.y, want.hy);
    }
}

// Both waves on every peer under two seeds, as the shared draws (a drone's bob, a bubble's food)
// replayed on a copy of the generator make them: the class and its clean sweep; four paths in
// the path layer; the capped queue of one alone in the enemy layer; its members (the trains of
// wave 91, the groups of four trains of wave 96); trains that burst after two deaths; members
// as drones at either end and bubbles between, parked below the field with their wait, the
// train's path from end to end at a twentieth a second and the removal; and no other draw.
TEST(WaveDroidSurroundScript, PathsQueueTrainsAndMembersOnEveryPeer) {
  for (const Variant& v : VARIANTS) {
    for (uint32_t seed : {7u, 20261229u}) {
      SCOPED_TRACE("wave " + std::to_string(v.wave) + ", seed " + std::to_string(seed));
      DroidWaveField f(seed);
      NetRandom before, after;
      ASSERT_TRUE(wavetest::playAt(f, v.wave, 0.0f, &before, &after));
      wavetest::expectWaveOnEveryPeer<WaveDroidSurround>(f, {.title = tid::WAVEDROIDSURROUND, .variant = v.variant});
      const EdgeRect field = f.gc->getPlayfieldBounds();
      ASSERT_FLOAT_EQ(field.right - field.left, 800.0f);
      ASSERT_FLOAT_EQ(field.top - field.bottom, 600.0f);
      const std::vector<NetBezierPath*> paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
      ASSERT_EQ(paths.size(), 4u) << "four paths, whichever the variant uses";
      for (size_t p = 0; p < paths.size(); ++p) {
        const auto points = wavetest::pointsOf(paths[p]->path);
        ASSERT_EQ(points.size(), 7u);
        for (size_t i = 0; i < points.size(); ++i) {
          const Expected& want = PATHS_AT_400_300[p][i];
          wavetest::expectPoint(points[i].first, Vector3(want.x, want.y, 0), 1e-2f,
                                "path " + std::to_string(p + 1) + " point " + std::to_string(i));
          EXPECT_EQ(points[i].second.x, want.hx);
          EXPECT_EQ(points[i].second.y, want.hy);
        }
      }
      ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
      auto* queue = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer).at(0);
      EXPECT_EQ(queue->maxActive, 1);
      std::vector<EnemyGroupDroids*> trains;
      const std::vector<Enemy*> top = membersOf(queue);
      if (v.variant == 0) {
        for (Enemy* e : top) trains.push_back(dynamic_cast<EnemyGroupDroids*>(e));
      } else {
        ASSERT_EQ(int(top.size()), v.groups);
        for (Enemy* g : top) {
          ASSERT_EQ(g->getRuntimeClass(), EnemyGroup::staticRuntimeClass()) << "a plain group";
          const std::vector<Enemy*> inGroup = childrenOf<Enemy>(g);
          ASSERT_EQ(int(inGroup.size()), v.trains);
          for (Enemy* e : inGroup) trains.push_back(dynamic_cast<EnemyGroupDroids*>(e));
        }
      }
      ASSERT_EQ(int(trains.size()), v.groups * v.trains);
      NetRandom replay = before;
      int droids = 0, bubbles = 0;
      for (size_t t = 0; t < trains.size(); ++t) {
        SCOPED_TRACE("train " + std::to_string(t));
        ASSERT_NO_FATAL_FAILURE(droidwavetest::expectTrain(trains[t], 2));
        const std::vector<Enemy*> members = childrenOf<Enemy>(trains[t]);
        ASSERT_EQ(int(members.size()), v.members);
        for (int k = 0; k < v.members; ++k) {
          SCOPED_TRACE("member " + std::to_string(k));
          Enemy* e = members[size_t(k)];
          const Member kind = k == 0 || k == v.members - 1 ? Member::DRONE : Member::BUBBLE;
          ++(kind == Member::DRONE ? droids : bubbles);
          const int32_t food = droidwavetest::replayMemberDraw(f, replay, kind);
          Mover* way = nullptr;
          ASSERT_NO_FATAL_FAILURE(droidwavetest::expectParkedMember(e, kind, food, v.waits[size_t(k)], 4e-3, &way));
          auto* trip = dynamic_cast<MoverAlongNetPath*>(way);
          ASSERT_NE(trip, nullptr);
          EXPECT_EQ(trip->netPath.get(), paths[t % size_t(v.trains)]) << "train j runs on path j + 1";
          EXPECT_EQ(trip->tFrom, 0.0f);
          EXPECT_EQ(trip->tTo, 1.0f);
          EXPECT_EQ(trip->t.type, 0) << "linear";
          EXPECT_NEAR(trip->t.rate, 0.05f, 1e-4f);
        }
      }
      EXPECT_EQ(droids, 2 * v.groups * v.trains);
      EXPECT_EQ(bubbles, v.wave == 91 ? 54 : 64);
      EXPECT_TRUE(replay == after) << "the script draws this and no more";
      EXPECT_EQ(wavetest::drawsBetween(before, after), v.draws);
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
}

// Wave 91 left to play, under two seeds. The first train comes out at once, its leading drone
// s after the release and its trailing one 7.7 s after; each member circles outside the safe
// ring and leaves, removed 20 s after it set off, without a death; only then the second train
// comes out. Two of its bubbles killed by nobody burst it whole (each member once, no points),
// and the third train comes out. The wave is won without a clean sweep, as the first train got
// away; the kills and scores agree on every peer.
TEST(WaveDroidSurroundPeers, TrainsOneAfterAnotherTwoKillsBurstATrain) {
  for (uint32_t seed : {3u, 20261229u}) {
    SCOPED_TRACE(seed);
    DroidWaveField f(seed, false);
    ASSERT_TRUE(wavetest::playAt(f, 91));
    auto* queue = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer).at(0);
    const std::vector<Enemy*> trains = membersOf(queue);
    ASSERT_EQ(trains.size(), 3u);
    std::vector<std::vector<uint32_t>> ids(trains.size());
    for (size_t i = 0; i < trains.size(); ++i)
      for (Enemy* e : childrenOf<Enemy>(trains[i])) ids[i].push_back(uint32_t(e->objectUID));
    const auto released = [&](size_t i) {
      OxaBase* g = f.h.server->findObject(uint32_t(trains[i]->objectUID));
      return g && g->getParent() == queue;
    };
    std::map<size_t, double> releasedAt;
    std::map<uint32_t, double> setOff, gone;
    float nearest = 1e9f;
    const double start = f.gc->time;
    for (int frame = 0; frame < int(29.0 / f.h.frameTime) && !releasedAt.count(1); ++frame) {
      wavetest::holdFire(f.gc->enemyLayer);
      const double now = f.gc->time - start;
      for (size_t i = 0; i < trains.size(); ++i)
        if (!releasedAt.count(i) && released(i)) releasedAt[i] = now;
      for (uint32_t id : ids[0]) {
        auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(id));
        if (!e) {
          if (!gone.count(id)) gone[id] = now;
          continue;
        }
        if (parkedBelow(e)) continue;
        if (!setOff.count(id)) setOff[id] = now;
        nearest = std::min(nearest, std::hypot(e->position.x, e->position.y));
      }
      f.h.frame();
    }
    ASSERT_TRUE(releasedAt.count(0)) << "the first train at once";
    ASSERT_EQ(setOff.size(), 20u);
    ASSERT_EQ(gone.size(), 20u) << "every member of the first train left";
    // The release came in the frames that brought the wave into play, so the waits are timed
    // from the leading drone's: 7.70 - 0.35 s to the trailing one, 0.7 s to the first bubble.
    const double lead = setOff[ids[0].front()];
    EXPECT_NEAR(setOff[ids[0].back()] - lead, 7.35, 0.03);
    EXPECT_NEAR(setOff[ids[0][1]] - lead, 0.70, 0.03);
    EXPECT_NEAR(setOff[ids[0][2]] - setOff[ids[0][1]], 0.35, 0.03);
    EXPECT_LE(lead - releasedAt[0], 0.35);
    for (uint32_t id : ids[0]) EXPECT_NEAR(gone[id] - setOff[id], 20.0, 0.1) << "20 s on the path";
    EXPECT_GT(nearest, WaveDroidSurround::SAFE_ZONE_RADIUS) << "the trains keep outside the safe ring";
    ASSERT_TRUE(releasedAt.count(1)) << "the second train once the first has gone";
    EXPECT_NEAR(releasedAt[1] - lead, 27.7 - 0.35, 0.1) << "about 27.7 s after the first train's release";
    EXPECT_FALSE(released(2));
    for (uint32_t id : ids[0])
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << "removed: " << id;
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0) << "removed, not killed";

    // Two bubbles of the second train die: the rest bursts, and the third train comes out.
    f.h.run(3.0);
    const int32_t killedBefore = f.gc->waveStats.enemiesKilled;
    std::vector<int32_t> scores;
    for (PlayerInfo* p : f.players()) scores.push_back(p->score);
    f.h.asServer([&] { Enemy::die(static_cast<Enemy*>(f.h.server->findObject(ids[1][1])), nullptr); });
    f.h.frames(2);
    for (uint32_t id : ids[1]) {
      if (id == ids[1][1]) continue;
      EXPECT_NE(f.h.server->findObject(id), nullptr) << "one death bursts nothing";
    }
    f.h.asServer([&] { Enemy::die(static_cast<Enemy*>(f.h.server->findObject(ids[1][5])), nullptr); });
    f.h.frames(3);
    for (uint32_t id : ids[1])
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << "burst: " << id;
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.enemiesKilled - killedBefore, 20) << "each once";
    for (size_t i = 0; i < scores.size(); ++i)
      for (PlayerInfo* copy : f.copies(f.players()[i])) EXPECT_EQ(copy->score, scores[i]) << "nobody's kills";
    f.h.frames(2);
    EXPECT_TRUE(released(2)) << "the third train after the burst";

    wavetest::killUntilWon(f, 40.0);
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 60);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 40) << "no clean sweep: the first train got away";
    f.h.frames(2);
    wavetest::expectScoresAgree(f);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// Wave 96 under two seeds: the first group's four trains fly together, one on each path, while
// the second group waits; two kills in each train burst them all and let the second group out;
// every member killed gives every player the clean sweep, alike on every peer.
TEST(WaveDroidSurroundPeers, FourTrainsAtOnceThenTheSecondGroupAndACleanSweep) {
  for (uint32_t seed : {5u, 20261296u}) {
    SCOPED_TRACE(seed);
    DroidWaveField f(seed, false);
    ASSERT_TRUE(wavetest::playAt(f, 96));
    auto* queue = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer).at(0);
    const std::vector<Enemy*> groups = membersOf(queue);
    ASSERT_EQ(groups.size(), 2u);
    std::vector<std::vector<uint32_t>> ids;
    for (Enemy* g : groups)
      for (Enemy* train : childrenOf<Enemy>(g)) {
        ids.emplace_back();
        for (Enemy* e : childrenOf<Enemy>(train)) ids.back().push_back(uint32_t(e->objectUID));
      }
    ASSERT_EQ(ids.size(), 8u);
    const auto released = [&](size_t g) {
      OxaBase* o = f.h.server->findObject(uint32_t(groups[g]->objectUID));
      return o && o->getParent() == queue;
    };
    for (int frame = 0; frame < int(1.5 / f.h.frameTime); ++frame) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
    }
    EXPECT_TRUE(released(0));
    EXPECT_FALSE(released(1));
    for (size_t t = 0; t < 4; ++t) {
      auto* head = dynamic_cast<Enemy*>(f.h.server->findObject(ids[t][0]));
      ASSERT_NE(head, nullptr);
      EXPECT_FALSE(parkedBelow(head)) << "train " << t << " on its way";
      // Path t + 1 starts beyond the edge behind its meeting point with the ellipse.
      const float entry[4][2] = {{-484, -240}, {320, -379.5f}, {484, 240}, {-320, 379.5f}};
      size_t nearestStart = 4;
      float best = 1e9f;
      for (size_t q = 0; q < 4; ++q) {
        const float d = std::hypot(head->position.x - entry[q][0], head->position.y - entry[q][1]);
        if (d < best) best = d, nearestStart = q;
      }
      EXPECT_EQ(nearestStart, t) << "a little way along path " << t + 1;
    }
    for (size_t t = 0; t < 4; ++t)
      f.h.asServer([&] {
        for (size_t k : {size_t(2), size_t(3)})
          Enemy::die(static_cast<Enemy*>(f.h.server->findObject(ids[t][k])), nullptr);
      });
    f.h.frames(4);
    for (size_t t = 0; t < 4; ++t)
      for (uint32_t id : ids[t])
        for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << "burst: " << id;
    EXPECT_TRUE(released(1)) << "the second group once the first is gone";
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 40);

    wavetest::killUntilWon(f, 40.0);
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 80);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 80);
    f.h.frames(3);
    for (PlayerInfo* p : f.players()) {
      EXPECT_GT(p->score, 0) << "the clean sweep (the kills by nobody give none)";
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    }
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// The start of either wave: the green ring of radius 200 at the centre on the clients alone
// (never registered), and the ship's line in a local game only.
TEST(WaveDroidSurroundStart, SafeRingOnTheClientsAndTheLineInALocalGame) {
  const struct {
    int32_t wave, variant, line;
  } waves[] = {{91, 0, tid::BUBBLEGALAXY2}, {96, 1, tid::BUBBLEGALAXY7}};
  for (const auto& c : waves)
    for (bool bLocal : {true, false}) {
      SCOPED_TRACE(std::to_string(c.wave) + (bLocal ? " local" : " networked"));
      // A local game has its one player.
      WaveField f(1, wavetest::localGameIf(bLocal));
      f.giveShips();
      wavetest::DroidSurroundProbe* w = nullptr;
      f.h.asServer([&] {
        GameController::setWave(f.gc, c.wave);
        w = new wavetest::DroidSurroundProbe();
        f.h.server->registerObject(w);
        OxaBase::netCallPostReplicate(w);
        OxaBase::netCallPostSpawn(w);
        Wave::setVariant(w, c.variant);
      });
      f.h.frames(2);
      f.h.asServer([&] { Wave::startWave(w); });
      f.h.frames(2);
      for (wavetest::DroidSurroundProbe* copy : f.copies(w)) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->strips, copy == w ? 0 : 1) << (copy == w ? "the server shows none" : "a client");
        if (copy == w) continue;
        EXPECT_EQ(copy->x, 0.0f);
        EXPECT_EQ(copy->y, 0.0f);
        EXPECT_EQ(copy->radius, 200.0f);
        EXPECT_TRUE(copy->bSafe);
      }
      for (auto& client : f.h.clients) EXPECT_EQ(client->nextObjectUID, f.h.server->nextObjectUID);
      PlayerObject* ship = wavetest::firstShipOnAClient(f);
      ASSERT_NE(ship, nullptr);
      EXPECT_EQ(ship->lastSaid, bLocal ? wavetest::said(c.line) : std::string());
      EXPECT_EQ(f.h.divergence(), "");
    }
}

TEST(WaveDroidSurroundMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages(
      {{"WaveDroidSurroundStartWaveRPC", 0x42f9c278u}, {"WaveDroidSurroundCreateWaveRPC", 0xce87a691u}});
  wavetest::expectWaveClasses({{"WaveDroidSurround", 0xe3248247u}});
}

namespace {

using DroidSurroundHostileTest = wavetest::ProbeHostileCallTest<wavetest::DroidSurroundCalls>;

}  // namespace

TEST_F(DroidSurroundHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveDroidSurroundStartWaveRPC", "WaveDroidSurroundCreateWaveRPC"});
}
