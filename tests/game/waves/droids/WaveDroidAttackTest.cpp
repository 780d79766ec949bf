// Wave 92, "Security Droid Patrol", on a server and two clients: the entry points by side; the
// danger ring on the clients only; twelve security droids 3 s apart in one queue as the shared
// draws make them (five a droid in variant 1, four in variant 0, whose droids all come from the
// top), each at its entry point, in to its hover point braking, firing once, out the same way
// speeding up, then removed; in play every droid released 3 s after the one before, firing one
// bolt at its hover point and leaving beyond the edge it came from without dying; and the
// wave's own messages, registered under their ids, a client's or a misdirected one dropped with
// a warning. Ids, poses, scores and generators agree, under two seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/waves/WaveMessageChecks.h"
#include "game/waves/droids/DroidWaveFixture.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"
#include "game/session/PlayerObject.h"
#include "game/projectiles/BulletBolt.h"
#include "game/waves/droids/WaveDroidAttack.h"
#include "text/TextId.h"

using droidwavetest::DroidWaveField;
using wavetest::childrenOf;
using wavetest::membersAs;
using wavetest::WaveField;

namespace wavetest {

// The wave as it is, keeping the rings it is asked to show.
class DroidAttackRingProbe : public WaveDroidAttack {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
    WaveDroidAttack::local_showWarningStrip(x, y, z, radius, bSafe);
  }
  struct Strip {
    float x, y, z, radius;
    bool bSafe;
  };
  std::vector<Strip> strips;
};

RuntimeClass oxaClass_DroidAttackRingProbe(RuntimeClass::hiddenName(0x7e574f92u), 0x7e574f92u,
                                           makeRegisteredObject<DroidAttackRingProbe>,
                                           WaveDroidAttack::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(DroidAttackRingProbe)

using DroidAttackProbe = CountingProbe<WaveDroidAttack, 0x7e574f93u>;

}  // namespace wavetest

namespace {

// One droid as the script's draws make it.
struct Plan {
  float speed, x, y;
  int side;
};

// The draws of the script replayed on a copy of the generator: per droid its speed, its own
// bob, its hover point and, in variant 1, its side.
std::vector<Plan> replay(NetRandom& r, int32_t variant, float hw, float hh) {
  std::vector<Plan> plans;
  for (int d = 0; d < 12; ++d) {
    Plan p{};
    p.speed = wavetest::drawF(r, 100.0f) + 100.0f;
    r.next();  // the droid's bob
    p.x = -0.8f * hw + wavetest::drawF(r, 1.6f * hw);
    p.y = variant == 0 ? -0.5f * hh + wavetest::drawF(r, hh) : wavetest::drawF(r, 0.8f * hh);
    p.side = variant == 0 ? 1 : wavetest::drawI(r, 4);
    plans.push_back(p);
  }
  return plans;
}

}  // namespace

// The entry point lies straight out from the hover point beyond the edge of its side: on the
// field of 400 by 300 half extents at x = +-484 (the hover height kept) or y = +-379.5 (the
// hover x kept); on a wider field it moves out with it.
TEST(WaveDroidAttackNumbers, EntryPointsBySideAndTheScriptsConstants) {
  const struct {
    int side;
    float x, y, hw, hh;
    float ex, ey;
  } table[] = {
      {0, 100.0f, 50.0f, 400.0f, 300.0f, 484.0f, 50.0f},    {1, 100.0f, 50.0f, 400.0f, 300.0f, 100.0f, 379.5f},
      {2, -320.0f, 240.0f, 400.0f, 300.0f, -484.0f, 240.0f}, {3, 320.0f, 0.0f, 400.0f, 300.0f, 320.0f, -379.5f},
      {0, 0.0f, -10.0f, 600.0f, 450.0f, 726.0f, -10.0f},     {3, -5.0f, 7.0f, 600.0f, 450.0f, -5.0f, -569.25f},
  };
  for (const auto& c : table) {
    SCOPED_TRACE("side " + std::to_string(c.side) + ", half width " + std::to_string(c.hw));
    const WaveDroidAttack::Point p = WaveDroidAttack::entryOf(c.side, c.x, c.y, c.hw, c.hh);
    EXPECT_FLOAT_EQ(p.x, c.ex);
    EXPECT_FLOAT_EQ(p.y, c.ey);
  }
  EXPECT_EQ(WaveDroidAttack::DROIDS, 12);
  EXPECT_DOUBLE_EQ(WaveDroidAttack::RELEASE_INTERVAL, 3.0);
  EXPECT_DOUBLE_EQ(WaveDroidAttack::FIRE_HOLD, 0.25);
  EXPECT_DOUBLE_EQ((WaveDroidAttack::DROIDS - 1) * WaveDroidAttack::RELEASE_INTERVAL, 33.0) << "the last after the first";
  EXPECT_FLOAT_EQ(WaveDroidAttack::RING_HEIGHT * 600.0f, -240.0f);
}

// The start on every peer: the banner's title and subtitle, the offered clean sweep, and the
// danger ring of radius 100 at (0, -240) on the clients alone, never registered.
TEST(WaveDroidAttackScript, TheDangerRingOnTheClientsOnly) {
  DroidWaveField f(5);
  wavetest::DroidAttackRingProbe* w = nullptr;
  f.h.asServer([&] {
    GameController::setWave(f.gc, 92);
    w = new wavetest::DroidAttackRingProbe();
    f.h.server->registerObject(w);
    Wave::setVariant(w, 1);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
  });
  f.h.frames(2);
  ASSERT_NE(w, nullptr);
  f.h.asServer([&] { Wave::startWave(w); });
  f.h.frames(2);
  for (wavetest::DroidAttackRingProbe* copy : f.copies(w)) {
    EXPECT_EQ(copy->titleText, tid::WAVEDROIDATTACK1);
    EXPECT_EQ(copy->subtitleText, tid::WAVEDROIDATTACK2);
    EXPECT_EQ(copy->headerText, 0);
    EXPECT_TRUE(copy->bKillBonus);
    EXPECT_FALSE(copy->bBoss);
    EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
  }
  EXPECT_EQ(std::string(oxa->pLanguage->getText(tid::WAVEDROIDATTACK1)), "Security Droid Patrol");
  EXPECT_EQ(std::string(oxa->pLanguage->getText(tid::WAVEDROIDATTACK2)), "Watch your back!");
  wavetest::expectRingOnClientsOnly(f, w, 0.0f, -240.0f, false);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// In a local game the ship says its first line at the start and "Uh-oh!" as the droids come; a
// networked game says nothing, and the script draws the same either way.
TEST(WaveDroidAttackScript, TheShipsLinesInALocalGameOnly) {
  std::vector<NetRandom> afterScripts;
  for (bool bLocal : {true, false}) {
    SCOPED_TRACE(bLocal ? "local" : "networked");
    WaveField f(1, wavetest::localGameIf(bLocal));
    f.giveShips();
    f.h.asServer([&] {
      GameController::setWave(f.gc, 92);
      OxaBase::netGotoState(f.gc, GameController::NEW_WAVE, 0.0);
    });
    f.h.frames(3);
    ASSERT_EQ(f.gc->state, GameController::NEW_WAVE);
    PlayerObject* ship = wavetest::firstShipOnAClient(f);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->lastSaid, bLocal ? wavetest::said(tid::BUBBLEGALAXY3) : std::string()) << "at the start";
    ASSERT_TRUE(f.runToState(GameController::PLAYING, 500));
    EXPECT_EQ(ship->lastSaid, bLocal ? std::string("Uh-oh!") : std::string()) << "as the droids come";
    afterScripts.push_back(f.h.server->random);
  }
  EXPECT_TRUE(afterScripts[0] == afterScripts[1]);
}

// Both variants on every peer, as the draws replayed on a copy of the generator make them: the
// queue alone in the enemy layer, 3 s apart from the first release at once, holding twelve
// security droids of 3000 hit points (no timed attack of their own), upright, each at its entry
// point with four steps: in to its hover point at its speed braking, one attack of kind 0 held
// 0.25 s, out to the entry point at the same speed speeding up, the removal. Variant 1 draws
// five a droid and its hover heights lie from 0 to 240; variant 0 four, all from the top, its
// heights from -150 to 150.
TEST(WaveDroidAttackScript, TwelveDroidsAsTheDrawsMakeThem) {
  const struct {
    int32_t variant;
    int draws;
    float yMin, yMax;
  } variants[] = {{1, 60, 0.0f, 240.0f}, {0, 48, -150.0f, 150.0f}};
  for (const auto& c : variants) {
    for (uint32_t seed : {11u, 20261229u}) {
      SCOPED_TRACE("variant " + std::to_string(c.variant) + ", seed " + std::to_string(seed));
      DroidWaveField f(seed);
      NetRandom before, after;
      if (c.variant == 1) {
        ASSERT_TRUE(wavetest::playAt(f, 92, 0.0f, &before, &after));
        for (WaveDroidAttack* w : wavetest::wavesOnEveryPeer<WaveDroidAttack>(f)) {
          ASSERT_NE(w, nullptr) << "the campaign's wave 92";
          EXPECT_EQ(w->variant, 1);
        }
      } else {
        auto* w = wavetest::buildWaveByClassId<WaveDroidAttack>(f, "WaveDroidAttack", 92, 0, &before);
        ASSERT_NE(w, nullptr);
        after = f.h.server->random;
      }
      EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
      ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
      auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
      EXPECT_DOUBLE_EQ(queue->releaseIntervalMin, 3.0);
      EXPECT_DOUBLE_EQ(queue->releaseIntervalMax, 3.0);
      const std::vector<DroidZapperB*> droids = membersAs<DroidZapperB>(queue);
      ASSERT_EQ(droids.size(), 12u);
      const EdgeRect field = f.gc->getPlayfieldBounds();
      const float hw = (field.right - field.left) * 0.5f, hh = (field.top - field.bottom) * 0.5f;
      ASSERT_FLOAT_EQ(hw, 400.0f);
      ASSERT_FLOAT_EQ(hh, 300.0f);
      NetRandom r = before;
      const std::vector<Plan> plans = replay(r, c.variant, hw, hh);
      std::set<int> sides;
      for (size_t d = 0; d < droids.size(); ++d) {
        SCOPED_TRACE("droid " + std::to_string(d));
        DroidZapperB* droid = droids[d];
        ASSERT_NE(droid, nullptr);
        const Plan& p = plans[d];
        sides.insert(p.side);
        EXPECT_EQ(droid->hitPoints, 3000);
        EXPECT_EQ(droid->attackIntervalMin, 0.0) << "fires only when its movers say";
        EXPECT_GE(p.y, c.yMin);
        EXPECT_LE(p.y, c.yMax);
        EXPECT_LE(std::fabs(p.x), 320.0f);
        const WaveDroidAttack::Point entry = WaveDroidAttack::entryOf(p.side, p.x, p.y, hw, hh);
        MoverSequence* sequence = droid->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, 0);
        const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
        ASSERT_EQ(steps.size(), 4u) << "in, fire, out, removal";
        auto* in = dynamic_cast<MoverToPoint*>(steps[0]);
        auto* fire = dynamic_cast<MoverAttack*>(steps[1]);
        auto* out = dynamic_cast<MoverToPoint*>(steps[2]);
        ASSERT_NE(in, nullptr);
        ASSERT_NE(fire, nullptr);
        ASSERT_NE(out, nullptr);
        EXPECT_NE(dynamic_cast<MoverIdle*>(steps[3]), nullptr);
        // Placed at its entry point: the start pose, held until the way in ends.
        auto* pose = dynamic_cast<MoverFixed*>(sequence->getPrevious());
        ASSERT_NE(pose, nullptr);
        const Vector3 placed = pose->position;
        EXPECT_NEAR(placed.x, entry.x, 0.5f) << "placed at its entry point";
        EXPECT_NEAR(placed.y, entry.y, 0.5f);
        EXPECT_NEAR(in->value, p.speed, 0.1f);
        EXPECT_FALSE(in->bValueIsRate);
        EXPECT_EQ(in->easingStyle, 2) << "braking into the point";
        EXPECT_NEAR(in->to.x, p.x, 0.5f);
        EXPECT_NEAR(in->to.y, p.y, 0.5f);
        EXPECT_EQ(fire->attackKind, 0);
        EXPECT_DOUBLE_EQ(fire->lifetime, 0.25);
        EXPECT_NEAR(out->value, p.speed, 0.1f);
        EXPECT_EQ(out->easingStyle, 1) << "speeding away";
        EXPECT_NEAR(out->to.x, entry.x, 0.5f);
        EXPECT_NEAR(out->to.y, entry.y, 0.5f);
      }
      if (c.variant == 0)
        EXPECT_EQ(sides, std::set<int>{1}) << "all from the top";
      else
        EXPECT_GT(sides.size(), 1u) << "from random sides";
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
}

// Wave 92 left to play, under two seeds, the ships parked in the lower left corner where no
// droid passes and the bolts taken off as they come. Each droid is released 3 s after the one
// before (the last 33 s after the first), fires one bolt, at its hover point and once only,
// and leaves beyond the edge it came from without dying; then the wave is over, without the
// clean sweep as all of them got away, and the peers agree.
TEST(WaveDroidAttackPeers, TwelveDroidsThreeSecondsApartFireOnceAndLeave) {
  for (uint32_t seed : {3u, 20261229u}) {
    SCOPED_TRACE(seed);
    DroidWaveField f(seed);
    NetRandom before;
    ASSERT_TRUE(wavetest::playToItsScript(f, 92, &before));
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    const std::vector<DroidZapperB*> droids = membersAs<DroidZapperB>(queue);
    ASSERT_EQ(droids.size(), 12u);
    NetRandom r = before;
    const std::vector<Plan> plans = replay(r, 1, 400.0f, 300.0f);
    std::vector<uint32_t> ids;
    for (DroidZapperB* d : droids) ids.push_back(uint32_t(d->objectUID));
    f.h.asServer([&] {
      for (PlayerInfo* p : f.players())
        if (auto* ship = dynamic_cast<PlayerObject*>(p->ship.get()))
          PlayerObject::syncPosition(ship, Vector3(-390.0f, -280.0f, 0.0f), true);
    });
    const int32_t killedBefore = f.gc->waveStats.enemiesKilled;
    std::map<size_t, double> releasedAt;
    std::map<size_t, Vector3> lastSeen, firedAt;
    std::vector<Vector3> bolts;
    std::set<uint32_t> boltIds;
    for (int k = 0; k < int(70.0 / f.h.frameTime) && (f.gc->state == GameController::WAVE_SCRIPT || f.gc->state == GameController::PLAYING); ++k) {
      f.h.frame();
      for (size_t i = 0; i < ids.size(); ++i) {
        auto* d = dynamic_cast<DroidZapperB*>(f.h.server->findObject(ids[i]));
        if (!d || d->getParent() != queue) continue;
        if (!releasedAt.count(i)) releasedAt[i] = f.gc->time;
        lastSeen[i] = d->position;
        if (dynamic_cast<MoverAttack*>(d->getMoverSequence()->getCurrent()) && !firedAt.count(i))
          firedAt[i] = d->position;
      }
      for (BulletBolt* b : childrenOf<BulletBolt>(f.gc->enemyShotLayer))
        if (boltIds.insert(uint32_t(b->objectUID)).second) bolts.push_back(b->position);
      if (!childrenOf<BulletBolt>(f.gc->enemyShotLayer).empty())
        f.h.asServer([&] { OxaBase::netDestroyChildren(f.gc->enemyShotLayer); });
    }
    ASSERT_EQ(releasedAt.size(), 12u);
    // A release waits until the full 3 s have run down and drops the overshoot, so a gap is 3 s
    // to within one server tick, never less.
    const double tick = f.h.frameTime + 1e-6;
    for (size_t i = 1; i < 12; ++i) {
      EXPECT_GE(releasedAt[i] - releasedAt[i - 1], 3.0 - 1e-6) << "droid " << i;
      EXPECT_LE(releasedAt[i] - releasedAt[i - 1], 3.0 + tick) << "droid " << i;
    }
    EXPECT_GE(releasedAt[11] - releasedAt[0], 33.0 - 1e-6) << "the last after the first";
    EXPECT_LE(releasedAt[11] - releasedAt[0], 33.0 + 11 * tick);
    EXPECT_EQ(bolts.size(), 12u) << "one bolt a droid";
    const auto nearPoint = [](const Vector3& a, const Plan& p) {
      return std::fabs(a.x - p.x) < 12.0f && std::fabs(a.y - p.y) < 12.0f;
    };
    for (const Vector3& b : bolts) {
      bool bFromAHoverPoint = false;
      for (const Plan& p : plans) bFromAHoverPoint = bFromAHoverPoint || nearPoint(b, p);
      EXPECT_TRUE(bFromAHoverPoint) << "a bolt from " << b.x << ", " << b.y;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE("droid " + std::to_string(i));
      ASSERT_TRUE(firedAt.count(i)) << "its attack step came";
      EXPECT_TRUE(nearPoint(firedAt[i], plans[i])) << "at its hover point";
      int boltsHere = 0;
      for (const Vector3& b : bolts) boltsHere += nearPoint(b, plans[i]);
      EXPECT_GE(boltsHere, 1) << "a bolt from its hover point";
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(ids[i]), nullptr) << "gone";
      const Vector3 last = lastSeen[i];
      switch (plans[i].side) {
        case 0: EXPECT_GT(last.x, 400.0f); break;
        case 1: EXPECT_GT(last.y, 300.0f); break;
        case 2: EXPECT_LT(last.x, -400.0f); break;
        default: EXPECT_LT(last.y, -300.0f); break;
      }
    }
    for (GameController* gc : f.controllers())
      EXPECT_EQ(gc->waveStats.enemiesKilled, killedBefore) << "removed, not killed";
    EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "the wave is over once all have left";
    EXPECT_LT(f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned) << "no clean sweep: all got away";
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

TEST(WaveDroidAttackMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveDroidAttackStartWaveRPC", "WaveDroidAttackCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveDroidAttack"});
}

namespace {

using DroidAttackHostileTest = wavetest::ProbeHostileCallTest<wavetest::DroidAttackProbe>;

}  // namespace

TEST_F(DroidAttackHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveDroidAttackStartWaveRPC", "WaveDroidAttackCreateWaveRPC"});
}
