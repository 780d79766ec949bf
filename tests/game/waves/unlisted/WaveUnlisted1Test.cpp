// The two fenced formations that no campaign row names, made by their class id on a server and
// two clients: the column counts and the fences' first switches; the queue, the formations, the
// columns with their UFO, barrier and fence as built, the barriers' heights replayed from the
// shared draws; in play, the first formation out alone, its UFOs and barriers gliding in, the
// columns sliding along the centre line, the fences switching on half a second apart; the
// second formation held back while anything of the first is left, its barriers kept too; the
// wave won once the second's UFOs and pilots are gone and its barriers have left, under two
// seeds; and the wave's own messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/waves/UnlistedWaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/BarrierA.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/UfoWreck.h"
#include "game/enemies/UfoZapper.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/unlisted/WaveUnlisted1.h"

using wavetest::childrenOf;

namespace wavetest {

using Unlisted1Probe = CountingProbe<WaveUnlisted1, 0x7e575101u>;

}  // namespace wavetest

namespace {

constexpr float HH = 300.0f;

struct Column {
  EnemyGroup* group = nullptr;
  UfoZapper* ufo = nullptr;
  BarrierA* barrier = nullptr;
  Fence* fence = nullptr;
};

struct Formation {
  EnemyGroup* group = nullptr;
  std::vector<Column> columns;
};

// The queue's two formations, each as its columns, every column followed by its fence.
bool readFormations(wavetest::WaveField& f, EnemyGroupCappedQueue*& queue, std::vector<Formation>& out) {
  const auto queues = childrenOf<EnemyGroupCappedQueue>(f.gc->enemyLayer);
  EXPECT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
  if (queues.size() != 1u) return false;
  queue = queues[0];
  const std::vector<EnemyGroup*> formations = wavetest::membersAs<EnemyGroup>(queue);
  EXPECT_EQ(formations.size(), 2u);
  if (formations.size() != 2u) return false;
  out.clear();
  bool bOk = true;
  for (int k = 0; k < 2; ++k) {
    Formation fm;
    fm.group = formations[size_t(k)];
    bOk = bOk && fm.group;
    if (!fm.group) break;
    const std::vector<OxaBase*> children = childrenOf<OxaBase>(fm.group);
    EXPECT_EQ(children.size(), size_t(2 * WaveUnlisted1::columnsOf(k)));
    for (size_t i = 0; i + 1 < children.size(); i += 2) {
      Column c;
      c.group = dynamic_cast<EnemyGroup*>(children[i]);
      c.fence = dynamic_cast<Fence*>(children[i + 1]);
      if (c.group) {
        const std::vector<OxaBase*> members = childrenOf<OxaBase>(c.group);
        EXPECT_EQ(members.size(), 2u);
        if (members.size() == 2u) {
          c.ufo = dynamic_cast<UfoZapper*>(members[0]);
          c.barrier = dynamic_cast<BarrierA*>(members[1]);
        }
      }
      bOk = bOk && c.group && c.fence && c.ufo && c.barrier;
      fm.columns.push_back(c);
    }
    bOk = bOk && int(fm.columns.size()) == WaveUnlisted1::columnsOf(k);
    out.push_back(fm);
  }
  EXPECT_TRUE(bOk) << "each column its UFO and barrier, then its fence";
  return bOk;
}

// An enemy's fixed steps in the order they play: its start, then its glide.
std::vector<MoverFixed*> fixedSteps(Enemy* e) {
  MoverSequence* sequence = e->getMoverSequence();
  std::vector<MoverFixed*> steps;
  for (Mover* m : {sequence->getPrevious(), sequence->getCurrent()})
    if (auto* fixed = dynamic_cast<MoverFixed*>(m)) steps.push_back(fixed);
  for (MoverFixed* queued : childrenOf<MoverFixed>(sequence))
    if (std::find(steps.begin(), steps.end(), queued) == steps.end()) steps.push_back(queued);
  return steps;
}

bool released(EnemyGroupCappedQueue* queue, EnemyGroup* formation) { return formation->getParent() == queue; }

// Where the movers put the enemy relative to its column.
Vector3 offsetOf(Enemy* e, EnemyGroup* column) { return e->getMoverSequence()->position - column->position; }

}  // namespace

// Four columns, then five; the fences of a formation switch on first 2.0 s after its release
// and then half a second apart; a barrier rests from 0.8 of the half height below its column
// up to just under it.
TEST(WaveUnlisted1Tables, ColumnsFencesAndBarrierHeights) {
  EXPECT_EQ(WaveUnlisted1::columnsOf(0), 4);
  EXPECT_EQ(WaveUnlisted1::columnsOf(1), 5);
  const double firstOns[] = {2.0, 2.5, 3.0, 3.5, 4.0};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(WaveUnlisted1::firstOnOf(i), firstOns[i]) << i;
  EXPECT_FLOAT_EQ(WaveUnlisted1::barrierShareOf(0.0f), -0.8f);
  EXPECT_FLOAT_EQ(WaveUnlisted1::barrierShareOf(0.4f), -0.4f);
  EXPECT_LT(WaveUnlisted1::barrierShareOf(0.7999f), 0.0f);
}

// Built by its class id: no title; the capped queue letting one formation in at a time, two
// plain formations of four and five columns; each column upright, looping its one curve along
// the centre line; its UFO of 500 hit points above the top edge gliding to 0.8 of the half
// height above the column, its optional barrier of 4000 below the bottom edge gliding to the
// drawn height, both eased in within a second; its fence between them, inset 35, on 1 s in 5.
// The barriers' heights come from one draw per column in order; the peers agree.
TEST(WaveUnlisted1Script, TwoFormationsOfFencedColumnsAsBuilt) {
  wavetest::UnlistedField f(0x5eed0001u);
  NetRandom before;
  WaveUnlisted1* w = wavetest::buildByClassId<WaveUnlisted1>(f, "WaveUnlisted1", &before);
  ASSERT_NE(w, nullptr);
  for (WaveUnlisted1* copy : f.copies(w)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->titleText, 0);
    EXPECT_EQ(copy->headerText, 0);
    EXPECT_FALSE(copy->bKillBonus);
    EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
  }
  for (GameController* gc : f.controllers())
    EXPECT_EQ(wavetest::roster(gc->enemyLayer), wavetest::roster(f.gc->enemyLayer));
  EnemyGroupCappedQueue* queue = nullptr;
  std::vector<Formation> formations;
  ASSERT_TRUE(readFormations(f, queue, formations));
  EXPECT_EQ(queue->maxActive, 1);
  NetRandom replay = before;
  for (size_t k = 0; k < formations.size(); ++k) {
    EXPECT_EQ(typeid(*formations[k].group), typeid(EnemyGroup)) << "a plain group";
    for (size_t i = 0; i < formations[k].columns.size(); ++i) {
      SCOPED_TRACE("formation " + std::to_string(k) + ", column " + std::to_string(i));
      const Column& c = formations[k].columns[i];
      MoverSequence* course = c.group->getMoverSequence();
      EXPECT_EQ(course->facingMode, 0);
      EXPECT_EQ(course->loopMode, 1);
      auto* curve = wavetest::moverOf<MoverRandomCurve>(course);
      ASSERT_NE(curve, nullptr);
      EXPECT_FALSE(curve->bValueIsRate);
      EXPECT_FLOAT_EQ(curve->value, 100.0f);
      EXPECT_FLOAT_EQ(curve->tangentLength, 200.0f);
      EXPECT_FLOAT_EQ(curve->x1, -0.8f);
      EXPECT_FLOAT_EQ(curve->x2, 0.8f);
      EXPECT_EQ(curve->y1, 0.0f);
      EXPECT_EQ(curve->y2, 0.0f);

      const struct {
        Enemy* enemy;
        float startY, restY;
        int32_t facing;
      } glides[] = {{c.ufo, 345.0f, 240.0f, 2},
                    {c.barrier, -345.0f, WaveUnlisted1::barrierShareOf(wavetest::drawF(replay, 0.8f)) * HH, 5}};
      for (const auto& g : glides) {
        MoverSequence* sequence = g.enemy->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, g.facing) << g.enemy->getRuntimeClass()->cppName;
        const std::vector<MoverFixed*> steps = fixedSteps(g.enemy);
        ASSERT_EQ(steps.size(), 2u) << "the start and the glide";
        EXPECT_EQ(steps[0]->parent.get(), c.group);
        wavetest::expectPoint(steps[0]->position, Vector3(0.0f, g.startY, 0.0f), 1e-3f, "outside the field");
        EXPECT_EQ(steps[1]->parent.get(), c.group);
        wavetest::expectPoint(steps[1]->position, Vector3(0.0f, g.restY, 0.0f), 1e-3f, "its rest");
        EXPECT_EQ(steps[1]->blendStyle, 3);
        EXPECT_FLOAT_EQ(steps[1]->blendRate, 1.0f);
      }
      EXPECT_EQ(c.ufo->hitPoints, 500);
      EXPECT_TRUE(c.ufo->bPrimary);
      EXPECT_EQ(c.barrier->hitPoints, 4000);
      EXPECT_FALSE(c.barrier->bPrimary) << "optional";
      EXPECT_TRUE(c.barrier->bSecondary);
      EXPECT_EQ(c.fence->getEndpointA(), c.ufo);
      EXPECT_EQ(c.fence->getEndpointB(), c.barrier);
      EXPECT_FLOAT_EQ(c.fence->endpointRadius, 35.0f);
      EXPECT_DOUBLE_EQ(c.fence->onTime, 1.0);
      EXPECT_DOUBLE_EQ(c.fence->offTime, 4.0);
      EXPECT_EQ(c.fence->state, Fence::STATE_OFF);
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

namespace {

// Frames with the attacks held, killing the given enemies each frame and the pilot chicks that
// bail out of the UFOs; the number of enemies killed.
int killFrames(wavetest::WaveField& f, double seconds, const std::function<bool(Enemy*)>& target) {
  int killed = 0;
  for (int k = 0; k < int(seconds / f.h.frameTime); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    std::vector<Enemy*> targets;
    for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
      if (!dynamic_cast<UfoWreck*>(e) && (dynamic_cast<Chick*>(e) || target(e))) targets.push_back(e);
    f.h.asServer([&] {
      for (Enemy* e : targets) Enemy::die(e, nullptr);
    });
    killed += int(targets.size());
    f.h.frame();
  }
  return killed;
}

}  // namespace

// Played by the controller: formation A comes out alone; its UFOs settle 240 above their
// columns and the barriers at their heights within a second; the columns slide on the centre
// line; the fences switch on first 2.0, 2.5, 3.0 and 3.5 s after the release, each for one
// second, with the warning on the clients in the second before. A's UFOs shot take their
// fences with them; its barriers stay however long, and B waits, until they are shot too; then
// B comes out with its five. B's UFOs and pilots shot, its barriers leave on their own after
// two seconds and the wave is won, the clean sweep void. Under both seeds the peers agree.
TEST(WaveUnlisted1Peers, FormationBOnlyOnceFormationAIsGoneAndThePeersAgree) {
  for (uint32_t seed : {0x5eed0001u, 20261231u}) {
    SCOPED_TRACE(seed);
    wavetest::UnlistedField f(seed);
    wavetest::WaveClassAtRow unlisted(wavetest::UNLISTED_ROW, "WaveUnlisted1");
    ASSERT_TRUE(wavetest::playToItsScript(f, wavetest::UNLISTED_ROW, nullptr));
    ASSERT_NE(dynamic_cast<WaveUnlisted1*>(f.gc->getCurrentWave()), nullptr) << "the controller's wave";
    EnemyGroupCappedQueue* queue = nullptr;
    std::vector<Formation> formations;
    ASSERT_TRUE(readFormations(f, queue, formations));
    const Formation& a = formations[0];
    const Formation& b = formations[1];
    std::vector<float> rests;
    for (const Column& c : a.columns) {
      ASSERT_FALSE(fixedSteps(c.barrier).empty());
      rests.push_back(fixedSteps(c.barrier).back()->position.y);
    }

    // A may be out in the script's frame already: its fences count from there.
    double out = released(queue, a.group) ? f.gc->time : -1.0;
    const uint32_t formationA = uint32_t(a.group->objectUID);
    std::set<uint32_t> barriersOfA;
    for (const Column& c : a.columns) barriersOfA.insert(uint32_t(c.barrier->objectUID));
    std::vector<std::vector<double>> ons(a.columns.size()), offs(a.columns.size());
    std::vector<int32_t> last(a.columns.size(), Fence::STATE_OFF);
    std::vector<bool> warned(a.columns.size(), false);
    for (int k = 0; k < int(8.0 / f.h.frameTime); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      if (out < 0.0 && released(queue, a.group)) out = f.gc->time;
      EXPECT_FALSE(released(queue, b.group)) << "B waits";
      if (out < 0.0) continue;
      const double since = f.gc->time - out;
      for (size_t i = 0; i < a.columns.size(); ++i) {
        const Column& c = a.columns[i];
        if (c.fence->state != last[i]) (c.fence->state == Fence::STATE_ON ? ons[i] : offs[i]).push_back(since);
        last[i] = c.fence->state;
        Fence* onClient = f.h.on(*f.h.clients[0], c.fence);
        if (onClient && onClient->isWarningShown() && since > WaveUnlisted1::firstOnOf(int(i)) - 1.0 &&
            since < WaveUnlisted1::firstOnOf(int(i)))
          warned[i] = true;
        EXPECT_NEAR(c.group->position.y, 0.0f, 0.5f) << "on the centre line";
        if (since > 1.1) {
          wavetest::expectPoint(offsetOf(c.ufo, c.group), Vector3(0.0f, 240.0f, 0.0f), 0.5f, "UFO over its column");
          wavetest::expectPoint(offsetOf(c.barrier, c.group), Vector3(0.0f, rests[i], 0.0f), 0.5f, "barrier");
        }
      }
    }
    ASSERT_GE(out, 0.0) << "A came out";
    std::set<int> slid;
    for (size_t i = 0; i < a.columns.size(); ++i) {
      SCOPED_TRACE("column " + std::to_string(i));
      ASSERT_GE(ons[i].size(), 1u);
      EXPECT_NEAR(ons[i][0], WaveUnlisted1::firstOnOf(int(i)), 2.0 * f.h.frameTime);
      ASSERT_GE(offs[i].size(), 1u);
      EXPECT_NEAR(offs[i][0] - ons[i][0], 1.0, 2.0 * f.h.frameTime) << "on for a second";
      EXPECT_TRUE(warned[i]) << "the warning in the second before";
      EXPECT_LT(rests[i], 0.0f);
      EXPECT_GE(rests[i], -240.0f);
      if (std::fabs(a.columns[i].group->position.x) > 20.0f) slid.insert(int(i));
    }
    EXPECT_EQ(slid.size(), a.columns.size()) << "every column has slid off the centre";

    // A's UFOs and their pilots shot: the fences go, the barriers stay, B keeps waiting.
    std::vector<uint32_t> fenceIds;
    for (const Column& c : a.columns) fenceIds.push_back(uint32_t(c.fence->objectUID));
    EXPECT_EQ(killFrames(f, 4.0, [](Enemy* e) { return dynamic_cast<UfoZapper*>(e) != nullptr; }), 8);
    for (NetRole* role : f.roles())
      for (uint32_t id : fenceIds) EXPECT_EQ(role->findObject(id), nullptr) << "down with its UFO";
    size_t barriersLeft = 0;
    for (const Column& c : a.columns) barriersLeft += childrenOf<BarrierA>(c.group).size();
    EXPECT_EQ(barriersLeft, a.columns.size()) << "A's barriers stay while B waits";
    EXPECT_FALSE(released(queue, b.group));
    EXPECT_EQ(f.gc->state, GameController::PLAYING);

    // A's barriers shot: A is empty and B comes out.
    EXPECT_EQ(killFrames(f, 0.2, [&](Enemy* e) { return barriersOfA.count(uint32_t(e->objectUID)) > 0; }), 4);
    ASSERT_TRUE(released(queue, b.group)) << "B out once nothing of A is left";
    EXPECT_EQ(f.h.server->findObject(formationA), nullptr) << "A gone";
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 8) << "A's UFOs and pilots; the optional barriers count for nothing";

    // B's UFOs and pilots shot; its barriers leave on their own and the wave is won.
    killFrames(f, 2.0, [](Enemy* e) { return dynamic_cast<UfoZapper*>(e) != nullptr; });
    ASSERT_TRUE(f.runToState(GameController::WAVE_WON, int(4.0 / f.h.frameTime)));
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 8 + 10) << "and B's UFOs and pilots";
    EXPECT_TRUE(f.gc->getCurrentWave()->bKillBonusVoid) << "barriers left unshot";
    for (GameController* gc : f.controllers()) EXPECT_TRUE(childrenOf<Enemy>(gc->enemyLayer).empty());
    f.holdStill();
    f.h.run(8.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

TEST(WaveUnlisted1Messages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveUnlisted1StartWaveRPC", "WaveUnlisted1CreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveUnlisted1"});
}

namespace {

using Unlisted1HostileTest = wavetest::ProbeHostileCallTest<wavetest::Unlisted1Probe>;

}  // namespace

TEST_F(Unlisted1HostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveUnlisted1StartWaveRPC", "WaveUnlisted1CreateWaveRPC"});
}
