// Waves 93 and 97, "Intercepting Deliveries", on a server and two clients: the members' kinds
// and waits, the shared path and the danger-zone ring's place; the script as the shared draws
// make it (one path, one capped queue of two droid trains of 24, every member waiting below the
// field, then along the path a tenth a second, then removed; 48 draws); in play the second
// train waits until the first has flown the path and gone, and two kills burst a train with no
// points for the rest; a wave swept clean counts every member killed; the ring on the clients
// only; the ship's lines in a local game only; and the wave's own messages, registered under
// their ids, a client's or a misdirected one dropped with a warning. Ids, poses, scores and
// generators agree, under two seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "game/waves/droids/DroidWaveFixture.h"
#include "engine/core/ObjectRef.h"
#include "game/core/HitSphere.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/droids/WaveDroidsPath.h"
#include "text/TextId.h"

using droidwavetest::DroidWaveField;
using droidwavetest::Member;
using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

using Kind = WaveDroidsPath::Kind;

// The server's copy of the object of the id, as the class (null once it is gone).
template <class T>
T* onServer(WaveField& f, uint32_t id) {
  return dynamic_cast<T*>(f.h.server->findObject(id));
}

bool goneEverywhere(WaveField& f, uint32_t id) {
  for (NetRole* role : f.roles())
    if (role->findObject(id)) return false;
  return true;
}

}  // namespace

// The head leaves after 0.25 s, bubble j after 0.25 j + 0.5 s, the tail after 6.5 s; the tail
// shoots in variant 1, the head in variant 2, and every other member is a bubble.
TEST(WaveDroidsPathNumbers, MembersWaitsAndKinds) {
  const struct {
    int j;
    double wait;
    Kind kinds[3];  // variants 0, 1, 2
  } table[] = {
      {0, 0.25, {Kind::Drone, Kind::Drone, Kind::Zapper}},   {1, 0.75, {Kind::Bubble, Kind::Bubble, Kind::Bubble}},
      {2, 1.0, {Kind::Bubble, Kind::Bubble, Kind::Bubble}},  {11, 3.25, {Kind::Bubble, Kind::Bubble, Kind::Bubble}},
      {22, 6.0, {Kind::Bubble, Kind::Bubble, Kind::Bubble}}, {23, 6.5, {Kind::Drone, Kind::Zapper, Kind::Drone}},
  };
  for (const auto& r : table) {
    SCOPED_TRACE("member " + std::to_string(r.j));
    EXPECT_DOUBLE_EQ(WaveDroidsPath::waitOf(r.j), r.wait);
    for (int32_t v = 0; v < 3; ++v) EXPECT_EQ(WaveDroidsPath::kindOf(v, r.j), r.kinds[v]) << "variant " << v;
  }
  int droids = 0;
  for (int j = 0; j < WaveDroidsPath::MEMBERS; ++j) droids += WaveDroidsPath::kindOf(0, j) != Kind::Bubble;
  EXPECT_EQ(WaveDroidsPath::MEMBERS, 24);
  EXPECT_EQ(droids, 2) << "22 bubbles between two droids";
  EXPECT_EQ(WaveDroidsPath::sideOf(0), 1);
  EXPECT_EQ(WaveDroidsPath::sideOf(1), -1);
  EXPECT_EQ(WaveDroidsPath::sideOf(2), -1);
}

// The path on the logical field of 800 x 600 and a field 1.5 times as big: from 0.1325 of the
// height below the bottom edge, out to the side, over (0, 0.25 H), to the other side and down;
// the mirror image with s = -1.
TEST(WaveDroidsPathNumbers, ThePathAndItsMirror) {
  const struct {
    float w, h;
    int s;
    float x1, ybelow, ytop;
  } table[] = {
      {800.0f, 600.0f, 1, 320.0f, -379.5f, 150.0f},
      {800.0f, 600.0f, -1, -320.0f, -379.5f, 150.0f},
      {1200.0f, 900.0f, 1, 480.0f, -569.25f, 225.0f},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h) + ", side " + std::to_string(r.s));
    const auto points = WaveDroidsPath::pathOf(r.w, r.h, r.s);
    const Vector3 at[] = {{0, r.ybelow, 0}, {r.x1, 0, 0}, {0, r.ytop, 0}, {-r.x1, 0, 0}, {-r.x1, r.ybelow, 0}};
    const float handles[] = {400.0f, 200.0f, -300.0f, -300.0f, -1.0f};
    for (size_t p = 0; p < points.size(); ++p) {
      wavetest::expectPoint(points[p].at, at[p], 1e-3f, "point " + std::to_string(p));
      EXPECT_EQ(points[p].handle.x, 0.0f) << p;
      EXPECT_FLOAT_EQ(points[p].handle.y, handles[p]) << p;
    }
  }
}

// Waves 93 and 97 on every peer, as the shared draws (a droid's bob, a bubble's food, one each
// in member order) replayed on a copy of the generator make them: the title and the clean sweep
// offered; the path under the path layer with its five points, no scroll; the capped queue of
// one train at a time alone in the enemy layer; two droid trains bursting at two kills, each a
// head drone, 22 bubbles and a tail drone (a zapper in wave 97), upright droids and bubbles of
// the default facing, each at the waiting place with its wait, the path from 0 to 1 linear at a
// tenth a second, and its removal; 48 draws and no more.
TEST(WaveDroidsPathScript, TwoTrainsOfTwentyFourAsTheDrawsMakeThem) {
  const struct {
    int32_t wave, variant;
  } waves[] = {{93, 0}, {97, 1}};
  for (const auto& c : waves) {
    for (uint32_t seed : {11u, 20261229u}) {
      SCOPED_TRACE("wave " + std::to_string(c.wave) + ", seed " + std::to_string(seed));
      DroidWaveField f(seed);
      NetRandom before, after;
      ASSERT_TRUE(wavetest::playAt(f, c.wave, 0.0f, &before, &after));
      wavetest::expectWaveOnEveryPeer<WaveDroidsPath>(f, {.title = tid::WAVEDROIDSPATH, .variant = c.variant});
      EXPECT_EQ(wavetest::drawsBetween(before, after), 48) << "one a member";
      const EdgeRect field = f.gc->getPlayfieldBounds();
      const float w = field.right - field.left, h = field.top - field.bottom;
      const int s = c.variant == 0 ? 1 : -1;

      const std::vector<NetBezierPath*> paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
      ASSERT_EQ(paths.size(), 1u);
      NetBezierPath* path = paths[0];
      EXPECT_EQ(path->style, 0);
      EXPECT_EQ(path->scrollSpeed, 0.0f);
      EXPECT_EQ(path->headingOffset, 0.0f);
      const auto points = wavetest::pointsOf(path->path);
      const auto want = WaveDroidsPath::pathOf(w, h, s);
      ASSERT_EQ(points.size(), want.size());
      EXPECT_NEAR(points[1].first.x, 0.4f * w * float(s), 1e-2f) << "out to the side s first";
      for (size_t p = 0; p < want.size(); ++p) {
        wavetest::expectPoint(points[p].first, want[p].at, 1e-2f, "point " + std::to_string(p));
        wavetest::expectPoint(points[p].second, want[p].handle, 1e-2f, "handle " + std::to_string(p));
      }

      ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
      auto* queue = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer).at(0);
      EXPECT_EQ(queue->maxActive, 1);
      const std::vector<Enemy*> trains = membersOf(queue);
      ASSERT_EQ(trains.size(), 2u);
      NetRandom replay = before;
      for (size_t i = 0; i < trains.size(); ++i) {
        SCOPED_TRACE("train " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(droidwavetest::expectTrain(trains[i], 2));
        const std::vector<Enemy*> members = childrenOf<Enemy>(trains[i]);
        ASSERT_EQ(members.size(), 24u);
        for (int j = 0; j < 24; ++j) {
          SCOPED_TRACE("member " + std::to_string(j));
          Enemy* e = members[size_t(j)];
          const Member kind = j != 0 && j != 23 ? Member::BUBBLE : j == 23 && c.variant == 1 ? Member::ZAPPER : Member::DRONE;
          const int32_t food = droidwavetest::replayMemberDraw(f, replay, kind);
          Mover* way = nullptr;
          ASSERT_NO_FATAL_FAILURE(droidwavetest::expectParkedMember(e, kind, food, WaveDroidsPath::waitOf(j), 1e-3, &way));
          auto* trip = dynamic_cast<MoverAlongNetPath*>(way);
          ASSERT_NE(trip, nullptr);
          EXPECT_EQ(trip->getNetPath(), path);
          EXPECT_EQ(trip->tFrom, 0.0f);
          EXPECT_EQ(trip->tTo, 1.0f);
          EXPECT_EQ(trip->t.type, 0) << "linear";
          EXPECT_NEAR(trip->t.rate, 0.1f, 1e-3f);
        }
      }
      EXPECT_TRUE(replay == after) << "the script draws this and no more";
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
}

// Wave 93 left to play, under two seeds. The first train comes at once, the second waits while
// any member of the first is in play: the first, untouched, flies the path (out to the right,
// over the top, down the left) and leaves below the field without a death; only then is the
// second let in. Its head drone is shot, which bursts nothing; then its tail drone (shots only
// set a bubble wobbling, so the droids give the two kills): the train bursts in the server's
// next tick, every member dying once on every peer, the shooter scoring the two drones alone, and the wave is won without the clean sweep, as the first train got away.
TEST(WaveDroidsPathPeers, TheSecondTrainComesAfterTheFirstAndTwoKillsBurstIt) {
  for (uint32_t seed : {5u, 20261293u}) {
    SCOPED_TRACE(seed);
    DroidWaveField f(seed);
    ASSERT_TRUE(wavetest::playAt(f, 93));
    auto* queue = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer).at(0);
    const std::vector<Enemy*> trains = membersOf(queue);
    ASSERT_EQ(trains.size(), 2u);
    std::vector<std::vector<uint32_t>> ids(2);
    for (size_t i = 0; i < 2; ++i)
      for (Enemy* e : childrenOf<Enemy>(trains[i])) ids[i].push_back(uint32_t(e->objectUID));
    const uint32_t train1Id = uint32_t(trains[1]->objectUID);
    ObjectRef train0;
    train0.setTarget(trains[0]);
    const auto released = [&](uint32_t id) {
      OxaBase* g = f.h.server->findObject(id);
      return g && g->getParent() == queue;
    };
    ASSERT_TRUE(released(uint32_t(trains[0]->objectUID))) << "on the queue's first tick";
    EXPECT_FALSE(released(train1Id));

    const EdgeRect field = f.gc->getPlayfieldBounds();
    const int killedBefore = f.gc->waveStats.enemiesKilled;
    float headMaxX = -1e9f, headMinX = 1e9f, headMaxY = -1e9f;
    double secondAt = -1.0, lastGoneAt = -1.0;
    const double start = f.gc->time;
    for (int k = 0; k < int(20.0 / f.h.frameTime) && secondAt < 0.0; ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      if (auto* head = onServer<Enemy>(f, ids[0][0]); head && head->position.y > -1000.0f) {
        headMaxX = std::max(headMaxX, head->position.x);
        headMinX = std::min(headMinX, head->position.x);
        headMaxY = std::max(headMaxY, head->position.y);
      }
      bool anyLeft = false;
      for (uint32_t id : ids[0]) anyLeft = anyLeft || f.h.server->findObject(id);
      if (!anyLeft && lastGoneAt < 0.0) lastGoneAt = f.gc->time - start;
      if (released(train1Id)) {
        secondAt = f.gc->time - start;
        EXPECT_FALSE(anyLeft) << "never beside a member of the first";
      }
      f.h.frame();
    }
    ASSERT_GT(secondAt, 0.0);
    EXPECT_GT(lastGoneAt, 16.0) << "the tail's 6.5 s wait and 10 s of path";
    EXPECT_LT(lastGoneAt, 17.0);
    EXPECT_LE(secondAt - lastGoneAt, 2.0 * f.h.frameTime) << "let in on the next tick";
    EXPECT_NEAR(headMaxX, 320.0f, 20.0f) << "out to the right";
    EXPECT_NEAR(headMinX, -320.0f, 20.0f) << "then to the left";
    EXPECT_GT(headMaxY, 140.0f) << "over the top";
    EXPECT_EQ(train0.get(), nullptr) << "the empty train went";
    for (uint32_t id : ids[0]) EXPECT_TRUE(goneEverywhere(f, id)) << id;
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, killedBefore) << "removed, not killed";

    // The second train on its way, its head leaving down the far side, its tail rising in.
    f.h.frames(int(9.0 / f.h.frameTime));
    PlayerInfo* shooter = f.players()[0];
    auto* ship = dynamic_cast<GameObject*>(shooter->ship.get());
    ASSERT_NE(ship, nullptr);
    const int32_t scoreBefore = shooter->score;
    const auto shoot = [&](uint32_t id) {
      auto* droid = onServer<Droid>(f, id);
      ASSERT_NE(droid, nullptr);
      EXPECT_GT(droid->position.y, field.bottom) << "in view";
      f.h.asServer([&] {
        auto* sphere = static_cast<HitSphere*>(droid->hitSpheres.getFirstChild());
        HitSphere::damageOwner(sphere, ship, 1 << 20, 0x02, droid->position.x, droid->position.y, 0);
      });
      f.h.frames(3);
    };
    shoot(ids[1][0]);
    EXPECT_TRUE(goneEverywhere(f, ids[1][0]));
    for (size_t j = 1; j < ids[1].size(); ++j)
      EXPECT_NE(f.h.server->findObject(ids[1][j]), nullptr) << "one kill bursts nothing: " << j;
    shoot(ids[1][23]);
    for (uint32_t id : ids[1]) EXPECT_TRUE(goneEverywhere(f, id)) << "burst: " << id;
    for (GameController* gc : f.controllers())
      EXPECT_EQ(gc->waveStats.enemiesKilled - killedBefore, 24) << "each member once";
    for (PlayerInfo* copy : f.copies(shooter))
      EXPECT_EQ(copy->score - scoreBefore, 2 * Droid::POINTS) << "the two drones alone";

    for (int k = 0; k < int(3.0 / f.h.frameTime) && f.gc->state != GameController::WAVE_WON; ++k) f.h.frame();
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_LT(f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned) << "no clean sweep: a train got away";
    f.h.frames(2);
    wavetest::expectScoresAgree(f);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// Wave 97 shot clean, under two seeds: every one of the 48 members is counted made and killed in
// this wave, so the clean sweep is there to be had; the peers agree at the end.
TEST(WaveDroidsPathPeers, WaveNinetySevenSweptCleanCountsEveryMember) {
  for (uint32_t seed : {9u, 20261297u}) {
    SCOPED_TRACE(seed);
    DroidWaveField f(seed);
    ASSERT_TRUE(wavetest::playAt(f, 97));
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->waveStats.enemiesSpawned, 48) << "the members alone, counted as the script makes them";
      EXPECT_EQ(gc->waveStats.enemiesKilled, 0);
    }
    EXPECT_EQ(wavetest::killUntilWon(f, 60.0), 48);
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->waveStats.enemiesSpawned, 48);
      EXPECT_EQ(gc->waveStats.enemiesKilled, 48) << "every member once";
    }
    f.h.frames(2);
    wavetest::expectScoresAgree(f);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// In a local game the ship says wave 93's line or wave 97's at the start; a networked game says
// nothing, and the script draws the same either way.
TEST(WaveDroidsPathScript, TheShipsLinesInALocalGameOnly) {
  // Two lines of their own, neither empty.
  const auto texts = [] {
    EXPECT_NE(wavetest::said(tid::BUBBLEGALAXY4), wavetest::said(tid::BUBBLEGALAXY8));
    EXPECT_NE(wavetest::said(tid::BUBBLEGALAXY4), "");
    EXPECT_NE(wavetest::said(tid::BUBBLEGALAXY8), "");
  };
  for (const wavetest::ShipLines& c : {wavetest::ShipLines{93, tid::BUBBLEGALAXY4, -1, -1, texts},
                                       wavetest::ShipLines{97, tid::BUBBLEGALAXY8, -1, -1, texts}})
    wavetest::expectTheShipsLinesInALocalGameOnly(c);
}

namespace wavetest {

// The wave as it is, recording the rings its start asks for and counting the starts and scripts
// it is asked to run in place of running them (a start still shows its ring).
class DroidsPathProbe : public WaveDroidsPath {
  OXA_DECLARE_CLASS()
  struct Strip {
    float x, y, z, radius;
    bool bSafe;
  };
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }
  std::vector<Strip> strips;
  int scripts = 0;
};

using DroidsPathCounter = CountingProbe<WaveDroidsPath, 0x7e574f97u>;

RuntimeClass oxaClass_DroidsPathProbe(RuntimeClass::hiddenName(0x7e574f9au), 0x7e574f9au,
                                      makeRegisteredObject<DroidsPathProbe>, WaveDroidsPath::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(DroidsPathProbe)

}  // namespace wavetest

// The start asks the clients, never the server, for the red danger-zone ring of radius 100 at
// (0, -240) of the logical field at the wave's own zoom, whatever the window; the ring is no
// registered object.
TEST(WaveDroidsPathStart, DangerZoneRingWhereTheTrainsComeInOnTheClientsOnly) {
  const struct {
    float waveZoom;
    float y;
  } cases[] = {{1.0f, -240.0f}, {1.5f, -360.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waveZoom);
    WaveField f(2);
    wavetest::DroidsPathProbe* w = nullptr;
    f.h.asServer([&] {
      w = new wavetest::DroidsPathProbe();
      f.h.server->registerObject(w);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
    });
    f.h.frames(2);
    for (wavetest::DroidsPathProbe* copy : f.copies(w)) copy->zoom = c.waveZoom;
    f.h.asServer([&] { Wave::startWave(w); });
    f.h.frames(2);
    wavetest::expectRingOnClientsOnly(f, w, 0.0f, c.y, false);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

TEST(WaveDroidsPathMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages(
      {{"WaveDroidsPathStartWaveRPC", 0x19b55716u}, {"WaveDroidsPathCreateWaveRPC", 0x35e44fefu}});
  wavetest::expectWaveClasses({{"WaveDroidsPath", 0x484d2fe5u}});
}

namespace {

using DroidsPathHostileTest = wavetest::ProbeHostileCallTest<wavetest::DroidsPathCounter>;

}  // namespace

TEST_F(DroidsPathHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveDroidsPathStartWaveRPC", "WaveDroidsPathCreateWaveRPC"});
}
