// Wave 80 on a server and two clients: the banner's three lines; a swaying main anchor and
// eight column anchors on it, each with its dive cycle and four capped places of a chick, a
// chicken and a ricochet chicken; the shuffled first dives 3 s apart, column 2 first at 4 s,
// and the 29 s cycle, a dive going to the bottom edge; a place letting in its next enemy only
// once the one before is shot; the wave won once all 96 are; and forged script calls refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/Oxa.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/waves/classic/WaveClassicAttack.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {

constexpr int32_t WAVE = 80;

// The running wave as the script left it: the main anchor, and per column its anchor and its
// four places, each with its three enemies in the order they come.
struct Column {
  EnemyAnchor* anchor = nullptr;
  std::vector<EnemyGroupCappedQueue*> places;
  std::vector<std::vector<Enemy*>> enemies;
};
struct Formation {
  EnemyAnchor* main = nullptr;
  std::vector<Column> columns;
};

Formation formationOf(GameController* gc) {
  Formation out;
  Column* column = nullptr;
  for (OxaBase* o : childrenOf<OxaBase>(gc->enemyLayer)) {
    if (auto* a = dynamic_cast<EnemyAnchor*>(o)) {
      if (!out.main) {
        out.main = a;
        continue;
      }
      out.columns.emplace_back();
      column = &out.columns.back();
      column->anchor = a;
    } else if (auto* q = dynamic_cast<EnemyGroupCappedQueue*>(o)) {
      if (!column) continue;
      column->places.push_back(q);
      column->enemies.push_back(membersOf(q));
    }
  }
  return out;
}

// The mover that a column plays now: the dive is the one without a parent.
bool isDiving(EnemyAnchor* column) {
  auto* m = dynamic_cast<MoverFixed*>(column->getMoverSequence()->getCurrent());
  return m && m->parent.get() == nullptr;
}

}  // namespace

// The columns and places in fixed units, the dive order and the waits it gives, the first
// dives' times in the order they come and the cycle.
TEST(WaveClassicAttackLayout, ColumnsPlacesAndTheDiveOrder) {
  const struct {
    int column;
    float x;
    double firstWait, firstDive;
  } cases[] = {{0, -250.0f, 18.0, 19.0},      {1, -178.5714f, 9.0, 10.0}, {2, -107.1429f, 3.0, 4.0},
               {3, -35.7143f, 15.0, 16.0},    {4, 35.7143f, 24.0, 25.0},  {5, 107.1429f, 12.0, 13.0},
               {6, 178.5714f, 6.0, 7.0},      {7, 250.0f, 21.0, 22.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_NEAR(WaveClassicAttack::columnX(c.column), c.x, 1e-3f);
    EXPECT_DOUBLE_EQ(WaveClassicAttack::firstWaitOf(c.column), c.firstWait);
    EXPECT_DOUBLE_EQ(WaveClassicAttack::firstDiveOf(c.column), c.firstDive);
  }
  // 3 s apart from 4 s on, in the order 2, 6, 1, 5, 3, 0, 7, 4.
  const int order[8] = {2, 6, 1, 5, 3, 0, 7, 4};
  for (int n = 0; n < 8; ++n) EXPECT_DOUBLE_EQ(WaveClassicAttack::firstDiveOf(order[n]), 4.0 + 3.0 * n) << n;
  EXPECT_DOUBLE_EQ(WaveClassicAttack::CYCLE_SECONDS, 29.0);
  const float ys[4] = {220.0f, 153.3333f, 86.6667f, 20.0f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(WaveClassicAttack::placeY(k), ys[k], 1e-3f) << k;
  // High above the field, twice the column's x beyond it.
  const Vector3 start = WaveClassicAttack::entryStart(-250.0f, 20.0f, 300.0f);
  EXPECT_FLOAT_EQ(start.x, -500.0f);
  EXPECT_FLOAT_EQ(start.y, 365.0f);
}

// From the table on every peer: the banner's lines, no clean sweep, zoom 1; the main anchor
// (a quarter bank, its 8 s loop bulging 75 above and below), then per column its anchor (its
// place on the main anchor, first wait, rest, dive without a parent to the bottom edge,
// return, 24 s wait) and its four places; each place a capped queue of one, with a chick of
// 450, a chicken of 900 (stripes, frame 4) and a ricochet chicken of 1350 (metal, frame 0),
// the chick alone out; every entry in its column's frame from (2x, 345 + y) straight down,
// under the place and up into it, in 4 s, slowing. The constructions draw, the script not.
TEST(WaveClassicAttackScript, NineAnchorsThirtyTwoPlacesNinetySixEnemies) {
  WaveField f(2);
  ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, WAVE, 0.0f, 32 * 1 + 64 * 2));
  for (WaveClassicAttack* w : wavetest::wavesOnEveryPeer<WaveClassicAttack>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerText, tid::WAVECLASSICATTACK1);
    EXPECT_EQ(w->titleText, tid::WAVECLASSICATTACK2);
    EXPECT_EQ(w->subtitleText, tid::WAVECLASSICATTACK3);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  EXPECT_STREQ(oxa->pLanguage->getText(tid::WAVECLASSICATTACK1), "Warning:");
  EXPECT_STREQ(oxa->pLanguage->getText(tid::WAVECLASSICATTACK2), "Attack Formations");
  EXPECT_STREQ(oxa->pLanguage->getText(tid::WAVECLASSICATTACK3), "Watch out for swooping chickens!");

  ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u + 8u * 5u) << "nine anchors, 32 places";
  const Formation form = formationOf(f.gc);
  ASSERT_NE(form.main, nullptr);
  ASSERT_EQ(form.columns.size(), 8u);
  MoverSequence* mainSequence = form.main->getMoverSequence();
  EXPECT_EQ(mainSequence->facingMode, 2);
  EXPECT_EQ(mainSequence->loopMode, 1);
  auto* sway = dynamic_cast<MoverPath*>(mainSequence->getCurrent());
  ASSERT_NE(sway, nullptr);
  EXPECT_FLOAT_EQ(sway->value, 0.125f);
  EXPECT_TRUE(sway->bValueIsRate);
  const auto swayPoints = wavetest::pointsOf(sway->path);
  ASSERT_EQ(swayPoints.size(), 3u) << "closed";
  wavetest::expectPoint(swayPoints[0].first, {100.0f, 0.0f, 0.0f}, 1e-4f, "right end");
  EXPECT_FLOAT_EQ(swayPoints[0].second.y, 100.0f);
  wavetest::expectPoint(swayPoints[1].first, {-100.0f, 0.0f, 0.0f}, 1e-4f, "left end");
  EXPECT_FLOAT_EQ(swayPoints[1].second.y, -100.0f);

  int active = 0;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    const Column& c = form.columns[size_t(i)];
    const float x = WaveClassicAttack::columnX(i);
    MoverSequence* s = c.anchor->getMoverSequence();
    EXPECT_EQ(s->facingMode, 5);
    auto* placed = dynamic_cast<MoverFixed*>(s->getPrevious());
    ASSERT_NE(placed, nullptr) << "its place on the main anchor";
    EXPECT_FLOAT_EQ(placed->position.x, x);
    EXPECT_EQ(placed->parent.get(), form.main);
    const std::vector<Mover*> cycle = childrenOf<Mover>(s);
    ASSERT_EQ(cycle.size(), 5u);
    EXPECT_EQ(cycle[0], s->getCurrent()) << "the first wait plays";
    const struct {
      bool bFixed;
      float y;
      double lifetime;
      float blendRate;
      bool bOnMain;
    } want[5] = {{false, 0.0f, WaveClassicAttack::firstWaitOf(i), 0.0f, true},
                 {true, 0.0f, 1.0, 1.0f, true},
                 {true, -300.0f, 2.0, 0.5f, false},
                 {true, 0.0f, 2.0, 0.5f, true},
                 {false, 0.0f, 24.0, 0.0f, true}};
    for (size_t m = 0; m < 5; ++m) {
      SCOPED_TRACE("mover " + std::to_string(m));
      EXPECT_EQ(cycle[m]->lifetime, want[m].lifetime);
      EXPECT_EQ(cycle[m]->parent.get(), want[m].bOnMain ? form.main : nullptr);
      auto* fixed = dynamic_cast<MoverFixed*>(cycle[m]);
      ASSERT_EQ(fixed != nullptr, want[m].bFixed);
      if (!fixed) {
        EXPECT_NE(dynamic_cast<MoverWait*>(cycle[m]), nullptr);
        continue;
      }
      EXPECT_FLOAT_EQ(fixed->position.x, x);
      EXPECT_FLOAT_EQ(fixed->position.y, want[m].y);
      EXPECT_EQ(fixed->blendStyle, 6);
      EXPECT_FLOAT_EQ(fixed->blendRate, want[m].blendRate);
    }
    ASSERT_EQ(c.places.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("place " + std::to_string(k));
      EXPECT_EQ(c.places[size_t(k)]->maxActive, 1);
      const std::vector<Enemy*>& trio = c.enemies[size_t(k)];
      ASSERT_EQ(trio.size(), 3u);
      const struct {
        RuntimeClass* cls;
        int32_t hitPoints;
        int32_t skin, frame;
      } kinds[3] = {{Chick::staticRuntimeClass(), 450, -1, -1},
                    {Viruvor::staticRuntimeClass(), 900, Viruvor::SKIN_STRIPES, 4},
                    {ViruvorRicochet::staticRuntimeClass(), 1350, Viruvor::SKIN_METAL, 0}};
      const float y = WaveClassicAttack::placeY(k);
      for (size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE("enemy " + std::to_string(m));
        Enemy* e = trio[m];
        ASSERT_EQ(e->getRuntimeClass(), kinds[m].cls);
        EXPECT_EQ(e->hitPoints, kinds[m].hitPoints);
        EXPECT_TRUE(e->bPrimary);
        EXPECT_EQ(e->bIntangible, m != 0) << "the chick alone is out";
        if (m == 0) ++active;
        if (auto* chicken = dynamic_cast<Viruvor*>(e)) {
          EXPECT_EQ(chicken->skinStyle, kinds[m].skin);
          EXPECT_EQ(chicken->skinVariant, kinds[m].frame);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        }
        MoverSequence* es = e->getMoverSequence();
        EXPECT_EQ(es->facingMode, 1);
        const std::vector<Mover*> movers = childrenOf<Mover>(es);
        ASSERT_EQ(movers.size(), 1u);
        auto* entry = dynamic_cast<MoverPath*>(movers[0]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->parent.get(), c.anchor) << "in the column's frame";
        EXPECT_FLOAT_EQ(entry->value, 0.25f);
        EXPECT_TRUE(entry->bValueIsRate);
        EXPECT_EQ(entry->easingStyle, 2);
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 2u);
        wavetest::expectPoint(points[0].first, {2.0f * x, 345.0f + y, 0.0f}, 1e-3f, "start");
        wavetest::expectPoint(points[0].second, {0.0f, -300.0f, 0.0f}, 1e-4f, "straight down");
        wavetest::expectPoint(points[1].first, {0.0f, y, 0.0f}, 1e-3f, "the place");
        wavetest::expectPoint(points[1].second, {x, 300.0f, 0.0f}, 1e-3f, "up into it");
      }
    }
  }
  EXPECT_EQ(active, 32);
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 32u) << "one chick per place at the start";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone for 34 s: the chicks reach their places in their columns within 4 s; the columns
// make their first dives 4, 7, ... 25 s after the script in the order 2, 6, 1, 5, 3, 0, 7, 4,
// each to the bottom edge at its own x with its chicks riding along, and column 2 again 29 s
// after its first; the peers alike.
TEST(WaveClassicAttackScript, ColumnTwoDivesFirstAtFourSecondsAndEachColumnEveryTwentyNine) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, WAVE, nullptr));
  const double script = f.gc->time;
  ASSERT_TRUE(f.runToState(GameController::PLAYING, 100));
  const Formation form = formationOf(f.gc);
  ASSERT_EQ(form.columns.size(), 8u);
  std::vector<std::vector<double>> dives(8);
  std::vector<bool> was(8, false);
  std::vector<float> lowest(8, 1e9f), chickLowest(8, 1e9f);
  bool bChecked = false;
  for (int n = 0; n < int(34.0 / f.h.frameTime); ++n) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    for (int i = 0; i < 8; ++i) {
      const Column& c = form.columns[size_t(i)];
      const bool bDiving = isDiving(c.anchor);
      if (bDiving && !was[size_t(i)]) dives[size_t(i)].push_back(f.gc->time - script);
      was[size_t(i)] = bDiving;
      if (bDiving) {
        lowest[size_t(i)] = std::min(lowest[size_t(i)], c.anchor->position.y);
        // A dive holds the column's x in the field, wherever the main anchor is.
        const auto* dive = static_cast<MoverFixed*>(c.anchor->getMoverSequence()->getCurrent());
        if (dive->blendWeight >= 1.0f) {
          EXPECT_NEAR(c.anchor->position.x, WaveClassicAttack::columnX(i), 0.01f);
        }
      }
      chickLowest[size_t(i)] = std::min(chickLowest[size_t(i)], c.enemies[3][0]->getMoverSequence()->position.y);
    }
    if (!bChecked && f.gc->time - script >= 3.9) {
      bChecked = true;
      // Every chick has come into its place in its column, before any column dives.
      for (int i = 0; i < 8; ++i) {
        const Column& c = form.columns[size_t(i)];
        for (int k = 0; k < 4; ++k) {
          const Vector3 local(0.0f, WaveClassicAttack::placeY(k), 0.0f);
          Vector3 place;
          c.anchor->local2world(&place, &local);
          const Vector3 at = c.enemies[size_t(k)][0]->getMoverSequence()->position;
          EXPECT_NEAR(at.x, place.x, 2.0f) << i << "," << k;
          EXPECT_NEAR(at.y, place.y, 2.0f) << i << "," << k;
        }
      }
    }
  }
  const int order[8] = {2, 6, 1, 5, 3, 0, 7, 4};
  for (int n = 0; n < 8; ++n) {
    const int i = order[n];
    SCOPED_TRACE("column " + std::to_string(i));
    ASSERT_GE(dives[size_t(i)].size(), 1u);
    EXPECT_NEAR(dives[size_t(i)][0], 4.0 + 3.0 * n, 0.1);
    EXPECT_NEAR(lowest[size_t(i)], -300.0f, 0.5f) << "down to the bottom edge";
    EXPECT_LT(chickLowest[size_t(i)], -300.0f + 20.0f + 1.0f) << "its lowest chick rides along";
  }
  ASSERT_EQ(dives[2].size(), 2u);
  EXPECT_NEAR(dives[2][1] - dives[2][0], 29.0, 0.05) << "the cycle";
  EXPECT_EQ(dives[6].size(), 1u) << "not again before 36 s";
  EXPECT_EQ(f.gc->state, GameController::PLAYING);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// A place's chick shot lets in its chicken and no other place's; the chicken shot lets in the
// ricochet chicken; with all three gone the place's queue goes. Every one shot wins the wave.
TEST(WaveClassicAttackScript, APlaceLetsInItsNextEnemyOnceTheOneBeforeIsShot) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, WAVE));
  const Formation form = formationOf(f.gc);
  ASSERT_EQ(form.columns.size(), 8u);
  const std::vector<Enemy*> trio = form.columns[3].enemies[1];
  EnemyGroupCappedQueue* place = form.columns[3].places[1];
  const int32_t placeId = place->objectUID;
  for (size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE("enemy " + std::to_string(m));
    f.h.run(1.0);
    EXPECT_FALSE(trio[m]->bIntangible);
    for (size_t later = m + 1; later < 3; ++later) EXPECT_TRUE(trio[later]->bIntangible) << later << " waits";
    EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 32u) << "one out per place";
    f.h.asServer([&] { Enemy::die(trio[m], nullptr); });
    f.h.frames(3);
  }
  EXPECT_EQ(f.h.server->findObject(uint32_t(placeId)), nullptr) << "the emptied place went";
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 31u);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  EXPECT_EQ(wavetest::killUntilWon(f, 60.0), 96 - 3);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 96);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 96);
}

namespace wavetest {

// The wave class as it is, counting the scripts it is asked to run in place of running them.
class AttackProbe : public WaveClassicAttack {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }

 public:
  int scripts = 0;
};

RuntimeClass oxaClass_AttackProbe(RuntimeClass::hiddenName(0x7e57c180u), 0x7e57c180u,
                                  makeRegisteredObject<AttackProbe>, WaveClassicAttack::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(AttackProbe)

}  // namespace wavetest

namespace {

using ClassicAttackHostileTest = wavetest::ProbeHostileCallTest<wavetest::AttackProbe>;

}  // namespace

TEST(WaveClassicAttackMessages, TheScriptMessageIsRegisteredAndTheStartIsTheBases) {
  wavetest::expectOwnLifecycleMessages({"WaveClassicAttackCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveClassicAttack"});
  wavetest::expectWaveClasses({"WaveClassicAttack"});
}

// A script a client sends, or one to no target or to an object of another class, is dropped
// with one warning; the honest one from the server runs on the client.
TEST_F(ClassicAttackHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveClassicAttackCreateWaveRPC"});
}
