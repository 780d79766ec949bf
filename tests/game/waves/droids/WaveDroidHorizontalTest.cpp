// Waves 90 and 95, "Supply Droids", on a server and two clients: the members' waits and kinds;
// one queue of ten trains 4 s apart, each a droid train group of a drone and food bubbles (and
// a tail drone in wave 95) as the shared draws make it, every member waiting below the field,
// then on its path at 80 units a second, then removed; in play the first member killed bursts
// the train (each member dies once, the bubbles let out their food, the burst gives no points)
// while a train left alone crosses and is removed; the ship's lines in a local game only; and
// the wave's own messages, registered under their ids, a client's or a misdirected one dropped
// with a warning. Ids, poses, scores and generators agree, under two seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "game/waves/droids/DroidWaveFixture.h"
#include "engine/core/ObjectRef.h"
#include "game/core/HitSphere.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverPath.h"
#include "game/pickups/CollectibleFood.h"
#include "game/waves/droids/WaveDroidHorizontal.h"
#include "text/TextId.h"

using droidwavetest::DroidWaveField;
using droidwavetest::Member;
using wavetest::childrenOf;
using wavetest::membersOf;

// Member j of n waits half a second a place, a half more behind the head and another before a
// tail droid; the head is a droid, and the last member too where the train has two droids.
TEST(WaveDroidHorizontalTrains, WaitsAndKindsOfTheMembers) {
  const struct {
    int n;
    int32_t droids;
    std::vector<double> waits;
    std::vector<bool> droid;
  } table[] = {
      {4, 1, {0.5, 1.5, 2.0, 2.5}, {true, false, false, false}},
      {4, 2, {0.5, 1.5, 2.0, 3.0}, {true, false, false, true}},
      {3, 2, {0.5, 1.5, 2.5}, {true, false, true}},
      {3, 3, {0.5, 1.5, 2.5}, {true, false, true}},
      {9, 1, {0.5, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0}, {true, false, false, false, false, false, false, false, false}},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::to_string(r.n) + " members, " + std::to_string(r.droids) + " droids");
    for (int j = 0; j < r.n; ++j) {
      EXPECT_DOUBLE_EQ(WaveDroidHorizontal::waitOf(j, r.n, r.droids), r.waits[size_t(j)]) << j;
      EXPECT_EQ(WaveDroidHorizontal::isDroid(j, r.n, r.droids), r.droid[size_t(j)]) << j;
    }
  }
  EXPECT_EQ(WaveDroidHorizontal::droidsOf(0), 1);
  EXPECT_EQ(WaveDroidHorizontal::droidsOf(1), 2);
}

// Waves 90 and 95 on every peer, as the shared draws (lane change, entry height, exit height
// drawn again while within a tenth of the height, size; a droid's bob, a bubble's food) replayed
// on a copy of the generator make them: the queue alone in the enemy layer, 4 s apart, holding
// ten droid train groups that burst after as many kills as they have droids; each member at the
// waiting place with its wait, its path (80 units a second, the mixed style, straight across at
// the entry height with handles of 200 in wave 90, in, across and out with handles of 100 in
// wave 95, along the train's way, the first train from the right) and its removal.
TEST(WaveDroidHorizontalScript, TenTrainsAsTheDrawsMakeThem) {
  const struct {
    int32_t wave, variant;
  } waves[] = {{90, 0}, {95, 1}};
  for (const auto& c : waves) {
    for (uint32_t seed : {7u, 20261229u}) {
      SCOPED_TRACE("wave " + std::to_string(c.wave) + ", seed " + std::to_string(seed));
      DroidWaveField f(seed);
      NetRandom before, after;
      ASSERT_TRUE(wavetest::playAt(f, c.wave, 0.0f, &before, &after));
      wavetest::expectWaveOnEveryPeer<WaveDroidHorizontal>(f, {.title = tid::WAVEDROIDHORIZONTAL, .variant = c.variant});
      ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
      auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
      EXPECT_NEAR(queue->releaseIntervalMin, 4.0, 1e-3);
      EXPECT_NEAR(queue->releaseIntervalMax, 4.0, 1e-3);
      const std::vector<Enemy*> trains = membersOf(queue);
      ASSERT_EQ(trains.size(), 10u);
      const EdgeRect field = f.gc->getPlayfieldBounds();
      const float w = field.right - field.left, h = field.top - field.bottom;
      const int32_t droids = c.variant + 1;
      NetRandom replay = before;
      for (size_t i = 0; i < trains.size(); ++i) {
        SCOPED_TRACE("train " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(droidwavetest::expectTrain(trains[i], droids));
        float x0 = 0, y0 = 0, y1 = 0;
        int n = 0;
        std::vector<int32_t> types;
        wavetest::asEveryPeer(f, [&] {
          x0 = replay.getF(0.8f * w) - 0.4f * w;
          y0 = replay.getF(0.7f * h) - 0.25f * h;
          do y1 = replay.getF(0.7f * h) - 0.25f * h;
          while (std::fabs(y0 - y1) < 0.1f * h);
          n = int(replay.getI(7)) + 3;
          for (int j = 0; j < n; ++j) {
            const bool bDroid = j == 0 || (droids > 1 && j == n - 1);
            if (bDroid)
              replay.next();  // the droid's bob
            else
              types.push_back(FoodBubble::foodTypeOfDraw(int32_t(replay.getI(710))));
          }
        });
        const std::vector<Enemy*> members = childrenOf<Enemy>(trains[i]);
        ASSERT_EQ(int(members.size()), n);
        const float s = i % 2 == 1 ? 1.0f : -1.0f;
        std::vector<Vector3> want;
        if (c.variant == 0)
          want = {Vector3(-s * 0.55f * w, y0, 0), Vector3(s * 0.55f * w, y0, 0)};
        else
          want = {Vector3(-s * 0.55f * w, y0, 0), Vector3(s * x0, y0, 0), Vector3(s * x0, y1, 0),
                  Vector3(s * 0.55f * w, y1, 0)};
        size_t bubble = 0;
        for (int j = 0; j < n; ++j) {
          SCOPED_TRACE("member " + std::to_string(j));
          Enemy* e = members[size_t(j)];
          const bool bDroid = j == 0 || (droids > 1 && j == n - 1);
          Mover* way = nullptr;
          ASSERT_NO_FATAL_FAILURE(droidwavetest::expectParkedMember(
              e, bDroid ? Member::DRONE : Member::BUBBLE, bDroid ? -1 : types[bubble++],
              WaveDroidHorizontal::waitOf(j, n, droids), 1e-3, &way));
          auto* path = dynamic_cast<MoverPath*>(way);
          ASSERT_NE(path, nullptr);
          EXPECT_EQ(path->pathStyle, 2);
          EXPECT_FALSE(path->bValueIsRate);
          EXPECT_FLOAT_EQ(path->value, 80.0f);
          const auto points = wavetest::pointsOf(path->path);
          ASSERT_EQ(points.size(), want.size());
          for (size_t p = 0; p < want.size(); ++p) {
            wavetest::expectPoint(points[p].first, want[p], 1e-2f, "point " + std::to_string(p));
            EXPECT_FLOAT_EQ(points[p].second.x, s * (c.variant == 0 ? 200.0f : 100.0f));
            EXPECT_EQ(points[p].second.y, 0.0f);
          }
        }
      }
      EXPECT_TRUE(replay == after) << "the script draws this and no more";
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
}

// Wave 90 left to play, under two seeds. The trains leave 4 s apart, from the right first, then
// the left. The second train's drone is shot as it flies: the train bursts in the server's next
// tick, every member dying once on every peer (a second hit in the frame of the kill takes
// nothing; the kill count rises by the train's size and no more), the shooter gets the drone's
// 9000 points and nothing for the burst, and each bubble on the field lets out its food. The
// first train, left alone, crosses and is removed beyond the left edge without a death. The rest
// are burst until the wave is won; no clean sweep, as members got away. A droid that dies by a
// verdict (the third train's head, here) takes nothing from a shot in the rest of its frame.
TEST(WaveDroidHorizontalPeers, TheFirstKillBurstsATrainAndTheUntouchedOneCrosses) {
  for (uint32_t seed : {3u, 20261229u}) {
    SCOPED_TRACE(seed);
    DroidWaveField f(seed);
    ASSERT_TRUE(wavetest::playAt(f, 90));
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    const std::vector<Enemy*> trains = membersOf(queue);
    ASSERT_EQ(trains.size(), 10u);
    const EdgeRect field = f.gc->getPlayfieldBounds();
    std::vector<std::vector<uint32_t>> ids(trains.size());
    for (size_t i = 0; i < trains.size(); ++i)
      for (Enemy* e : childrenOf<Enemy>(trains[i])) ids[i].push_back(uint32_t(e->objectUID));
    ObjectRef train1;
    train1.setTarget(trains[1]);
    const auto released = [&](size_t i) {
      OxaBase* g = f.h.server->findObject(uint32_t(trains[i]->objectUID));
      return g && g->getParent() == queue;
    };
    std::map<size_t, double> releasedAt;
    const double start = f.gc->time;
    // Until the third train has left, the second's drone 4.5 s on its way.
    for (int k = 0; k < int(8.5 / f.h.frameTime); ++k) {
      for (size_t i = 0; i < trains.size(); ++i)
        if (!releasedAt.count(i) && released(i)) releasedAt[i] = f.gc->time - start;
      f.h.frame();
    }
    EXPECT_TRUE(released(0)) << "on the queue's first tick";
    ASSERT_TRUE(releasedAt.count(1) && releasedAt.count(2));
    EXPECT_LE(releasedAt[1], 4.0) << "4 s after the first, which left as the wave came into play";
    EXPECT_NEAR(releasedAt[2] - releasedAt[1], 4.0, 0.02);
    EXPECT_FALSE(releasedAt.count(3));
    auto* head0 = dynamic_cast<Droid*>(f.h.server->findObject(ids[0][0]));
    auto* head1 = dynamic_cast<Droid*>(f.h.server->findObject(ids[1][0]));
    ASSERT_NE(head0, nullptr);
    ASSERT_NE(head1, nullptr);
    EXPECT_LT(head0->position.x, 400.0f) << "the first from the right, on its way left";
    EXPECT_GT(head1->position.x, -400.0f) << "the second from the left, on its way right";
    for (Droid* copy : f.copies(head1)) {
      EXPECT_FLOAT_EQ(copy->position.x, head1->position.x);
      EXPECT_FLOAT_EQ(copy->position.y, head1->position.y);
    }

    PlayerInfo* shooter = f.players()[0];
    auto* ship = dynamic_cast<GameObject*>(shooter->ship.get());
    ASSERT_NE(ship, nullptr);
    const int32_t scoreBefore = shooter->score;
    const int32_t killedBefore = f.gc->waveStats.enemiesKilled;
    const size_t n1 = ids[1].size();
    // The bubbles on the field let out their food where they burst; one still waiting below it
    // lets its food out there, where it is gone at once.
    std::vector<int32_t> onField;
    for (uint32_t id : ids[1])
      if (auto* b = dynamic_cast<FoodBubble*>(f.h.server->findObject(id)); b && b->position.y > field.bottom)
        onField.push_back(b->foodType);
    EXPECT_GE(onField.size(), n1 - 2) << "all but the last one or two in flight";
    f.h.asServer([&] {
      auto* sphere = static_cast<HitSphere*>(head1->hitSpheres.getFirstChild());
      HitSphere::damageOwner(sphere, ship, 1 << 20, 0x02, head1->position.x, head1->position.y, 0);
      EXPECT_EQ(head1->takeDamage(ship, 1 << 20, 0x02, head1->position, sphere), 0)
          << "a droid killed this frame takes nothing more";
    });
    f.h.frames(3);
    for (uint32_t id : ids[1])
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << "burst: " << id;
    EXPECT_EQ(train1.get(), nullptr) << "the empty train went";
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->waveStats.enemiesKilled - killedBefore, int32_t(n1)) << "each member once";
      for (int32_t type = 0; type < 10; ++type) {
        int want = 0, got = 0;
        for (int32_t t : onField) want += t == type;
        for (CollectibleFood* food : childrenOf<CollectibleFood>(gc->collectibleLayer)) got += food->foodType == type;
        EXPECT_EQ(got, want) << "food type " << type;
      }
    }
    for (PlayerInfo* copy : f.copies(shooter)) EXPECT_EQ(copy->score - scoreBefore, 9000) << "the drone's alone";
    f.h.frames(5);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled - killedBefore, int32_t(n1)) << "and none again later";

    // A death by a verdict, such as a train's, leaves a droid of full hit points nothing to take
    // in the rest of its frame: a shot then kills it no second time and scores nothing.
    auto* head2 = dynamic_cast<Droid*>(f.h.server->findObject(ids[2][0]));
    ASSERT_NE(head2, nullptr);
    const size_t n2 = ids[2].size();
    const int32_t scoreBeforeVerdict = shooter->score;
    f.h.asServer([&] {
      Enemy::die(head2, nullptr);
      auto* sphere = static_cast<HitSphere*>(head2->hitSpheres.getFirstChild());
      EXPECT_EQ(head2->takeDamage(ship, 1 << 20, 0x02, head2->position, sphere), 0);
    });
    f.h.frames(3);
    for (uint32_t id : ids[2])
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << "burst: " << id;
    for (GameController* gc : f.controllers())
      EXPECT_EQ(gc->waveStats.enemiesKilled - killedBefore, int32_t(n1 + n2)) << "each member of both trains once";
    for (PlayerInfo* copy : f.copies(shooter)) EXPECT_EQ(copy->score, scoreBeforeVerdict) << "nobody's kills";

    // The first train, untouched, leaves beyond the left edge without dying.
    std::map<uint32_t, float> lastX;
    for (int k = 0; k < int(12.0 / f.h.frameTime); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      for (uint32_t id : ids[0])
        if (auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(id)); e && e->position.y > -1000.0f)
          lastX[id] = e->position.x;
      f.h.frame();
    }
    for (uint32_t id : ids[0]) {
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << id;
      ASSERT_TRUE(lastX.count(id));
      EXPECT_LT(lastX[id], -400.0f) << "beyond the left edge";
    }
    EXPECT_EQ(f.gc->waveStats.enemiesKilled - killedBefore, int32_t(n1 + n2)) << "removed, not killed";
    wavetest::killUntilWon(f, 60.0);
    ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
    EXPECT_LT(f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned) << "no clean sweep: some got away";
    f.h.frames(2);
    wavetest::expectScoresAgree(f);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// In a local game the ship says wave 90's first line at the start and "Like taking candy from a
// baby!" once it is won; wave 95 says its own first line and nothing at the end. A networked
// game says nothing, and the script draws the same either way.
TEST(WaveDroidHorizontalScript, TheShipsLinesInALocalGameOnly) {
  const auto candy = [] { EXPECT_EQ(wavetest::said(tid::BUBBLECANDY), "Like taking candy from a baby!"); };
  for (const wavetest::ShipLines& c : {wavetest::ShipLines{90, tid::BUBBLEGALAXY1, tid::BUBBLECANDY, -1, candy},
                                       wavetest::ShipLines{95, tid::BUBBLEGALAXY6, 0}})
    wavetest::expectTheShipsLinesInALocalGameOnly(c);
}

namespace wavetest {

// The wave as it is, counting the starts, scripts and ends it is asked to run in place of
// running them.
class DroidHorizontalProbe : public WaveDroidHorizontal {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  void local_endWave() override { ++ends; }
  int starts = 0, scripts = 0, ends = 0;
};

RuntimeClass oxaClass_DroidHorizontalProbe(RuntimeClass::hiddenName(0x7e574f90u), 0x7e574f90u,
                                           makeRegisteredObject<DroidHorizontalProbe>,
                                           WaveDroidHorizontal::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(DroidHorizontalProbe)

}  // namespace wavetest

TEST(WaveDroidHorizontalMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({{"WaveDroidHorizontalStartWaveRPC", 0x786fc6e0u},
                                        {"WaveDroidHorizontalCreateWaveRPC", 0x039dc3f9u},
                                        {"WaveDroidHorizontalEndWaveRPC", 0x791a0979u}});
  wavetest::expectWaveClasses({{"WaveDroidHorizontal", 0xbb5fa7afu}});
}

namespace {

using DroidHorizontalHostileTest = wavetest::ProbeHostileCallTest<wavetest::DroidHorizontalProbe>;

}  // namespace

TEST_F(DroidHorizontalHostileTest, ForgedStartsScriptsAndEndsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveDroidHorizontalStartWaveRPC", "WaveDroidHorizontalCreateWaveRPC", "WaveDroidHorizontalEndWaveRPC"});
}
