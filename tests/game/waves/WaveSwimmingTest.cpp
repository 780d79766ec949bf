// Wave 12 on a server and two clients: sixteen schools of two to five chickens, each school a
// queue waiting in the school queue; the heights and sizes drawn in their order between the
// chickens' own draws; the straight lines across the field by turns from the left and the
// right; the weave about the line; every chicken that swims across removed ten seconds after
// it entered, without a kill; and the perfect-wave bonus only for a wave shot clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverPathWeave.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/WaveSwimming.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;
using wavetest::playToItsScript;

namespace {

// What the generator gives, drawn as a peer's script draws it.
float drawF(NetRandom& r, float max) {
  return float(std::fmod(double(r.next()) * double(max) / 4294967295.0, double(max)));
}
uint32_t drawI(NetRandom& r, uint32_t n) { return r.next() % n; }

struct School {
  float from, to;
  int size;
};

// The schools a script starting from that generator builds: per school its two heights and
// its size, then the two draws of each of its chickens' constructions.
std::vector<School> schoolsFrom(NetRandom r, NetRandom* after = nullptr) {
  std::vector<School> out;
  for (int i = 0; i < 16; ++i) {
    School s{};
    s.from = -150.0f + drawF(r, 420.0f);
    s.to = -150.0f + drawF(r, 420.0f);
    s.size = int(drawI(r, 4)) + 2;
    for (int j = 0; j < s.size; ++j) {
      drawI(r, 200);
      drawF(r, 1.0f);
    }
    out.push_back(s);
  }
  if (after) *after = r;
  return out;
}

int totalOf(const std::vector<School>& schools) {
  int n = 0;
  for (const School& s : schools) n += s.size;
  return n;
}

}  // namespace

// The script on every peer: the school queue alone in the enemy layer (schools 1 to 3 s
// apart) holding sixteen queues (chickens half a second apart), each school's heights and size
// from the generator in their order, its chickens' frames 3 i + j, eyes on the player, their
// straight line from 1.1 half-widths beyond one edge to as far beyond the other, even schools
// from the left, the swim at a tenth of the line a second with a weave of 10 units once in two
// seconds, and the removal after it; no draw but those.
TEST(WaveSwimmingScript, SixteenSchoolsInTheirQueuesWithTheirDrawnLines) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 12, &before, &after));
  NetRandom expectedAfter;
  const std::vector<School> schools = schoolsFrom(before, &expectedAfter);
  EXPECT_TRUE(after == expectedAfter) << "the script draws nothing else";
  const int total = totalOf(schools);
  EXPECT_GE(total, 32);
  EXPECT_LE(total, 80);
  for (WaveSwimming* w : wavetest::wavesOnEveryPeer<WaveSwimming>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVESWIMMING);
    EXPECT_TRUE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  ASSERT_EQ(f.gc->enemyLayer->getFirstChild(), f.gc->enemyLayer->getLastChild()) << "the school queue alone";
  auto* schoolQueue = dynamic_cast<EnemyGroupTimedQueue*>(f.gc->enemyLayer->getFirstChild());
  ASSERT_NE(schoolQueue, nullptr);
  EXPECT_FLOAT_EQ(float(schoolQueue->releaseIntervalMin), 1.0f);
  EXPECT_FLOAT_EQ(float(schoolQueue->releaseIntervalMax), 3.0f);
  const std::vector<Enemy*> queues = membersOf(schoolQueue);
  ASSERT_EQ(queues.size(), 16u);
  for (size_t i = 0; i < queues.size(); ++i) {
    SCOPED_TRACE("school " + std::to_string(i));
    auto* queue = dynamic_cast<EnemyGroupTimedQueue*>(queues[i]);
    ASSERT_NE(queue, nullptr);
    EXPECT_FLOAT_EQ(float(queue->releaseIntervalMin), 0.5f);
    EXPECT_FLOAT_EQ(float(queue->releaseIntervalMax), 0.5f);
    const std::vector<Enemy*> chickens = membersOf(queue);
    ASSERT_EQ(int(chickens.size()), schools[i].size);
    const float d = i % 2 == 0 ? 1.0f : -1.0f;
    for (size_t j = 0; j < chickens.size(); ++j) {
      SCOPED_TRACE("chicken " + std::to_string(j));
      ASSERT_EQ(chickens[j]->getRuntimeClass(), Viruvor::staticRuntimeClass());
      auto* chicken = static_cast<Viruvor*>(chickens[j]);
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, int32_t(3 * i + j));
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(chicken->hitPoints, 200);
      MoverSequence* sequence = chicken->getMoverSequence();
      EXPECT_EQ(sequence->facingMode, 5) << "the sequence's own";
      EXPECT_EQ(sequence->loopMode, 0);
      const std::vector<Mover*> steps = childrenOf<Mover>(sequence);
      ASSERT_EQ(steps.size(), 2u);
      auto* swim = dynamic_cast<MoverPathWeave*>(steps[0]);
      ASSERT_NE(swim, nullptr);
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps[1]), nullptr);
      EXPECT_TRUE(swim->bValueIsRate);
      EXPECT_NEAR(swim->value, 0.1f, 1e-4f);
      EXPECT_FLOAT_EQ(swim->amplitude, 10.0f);
      EXPECT_NEAR(swim->angularFrequency, 3.14159274, 2e-3);
      EXPECT_FLOAT_EQ(swim->headingWeight, 0.25f);
      EXPECT_EQ(swim->pathStyle, 1);
      const auto points = wavetest::pointsOf(swim->path);
      ASSERT_EQ(points.size(), 2u);
      EXPECT_NEAR(points[0].first.x, -d * 440.0f, 1e-3f);
      EXPECT_NEAR(points[0].first.y, schools[i].from, 1e-3f);
      EXPECT_NEAR(points[1].first.x, d * 440.0f, 1e-3f);
      EXPECT_NEAR(points[1].first.y, schools[i].to, 1e-3f);
      for (const auto& p : points) EXPECT_EQ(p.second.length(), 0.0f);
      EXPECT_GE(std::min(schools[i].from, schools[i].to), -150.0f);
      EXPECT_LT(std::max(schools[i].from, schools[i].to), 270.0f);
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone, for two seeds: school 0 enters at the school queue's first tick, each later one
// 1 to 3 s after the one before, its chickens half a second apart; each chicken weaves about
// its line, at most 10 units off it and more than 8 at some time, and is removed ten seconds
// after it entered, beyond the far edge, without dying. The wave ends by itself once the last
// has swum out: nothing killed, nobody scores, no bonus, and the peers agree.
TEST(WaveSwimmingScript, SchoolsSwimAcrossAndLeaveWithoutAKill) {
  for (uint32_t seed : {1u, 2024u}) {
    SCOPED_TRACE(seed);
    WaveField f(2);
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
    NetRandom before;
    ASSERT_TRUE(playToItsScript(f, 12, &before));
    const std::vector<School> schools = schoolsFrom(before);
    EnemyGroupTimedQueue* schoolQueue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    struct Swimmer {
      int32_t id = -1;
      int school = -1;
      OxaBase* queue = nullptr;
      Vector3 from{0, 0, 0}, to{0, 0, 0};
      double entered = -1.0, gone = -1.0;
      Vector3 last{0, 0, 0};
      float offLine = 0.0f;
    };
    std::vector<Swimmer> swimmers;
    for (size_t i = 0; i < 16; ++i) {
      const float d = i % 2 == 0 ? 1.0f : -1.0f;
      auto* queue = static_cast<EnemyGroupTimedQueue*>(membersOf(schoolQueue)[i]);
      for (Enemy* e : membersOf(queue)) {
        Swimmer s;
        s.id = e->objectUID;
        s.school = int(i);
        s.queue = queue;
        s.from = Vector3(-d * 440.0f, schools[i].from, 0.0f);
        s.to = Vector3(d * 440.0f, schools[i].to, 0.0f);
        swimmers.push_back(s);
      }
    }
    ASSERT_EQ(int(swimmers.size()), totalOf(schools));
    const double start = f.gc->time;
    const double frame = gametest::SessionHarness::FRAME;
    for (int k = 0; k < int(120.0 / frame) && (f.gc->state == 6 || f.gc->state == 7); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      for (Swimmer& s : swimmers) {
        auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(uint32_t(s.id)));
        if (!e) {
          if (s.entered >= 0.0 && s.gone < 0.0) s.gone = f.gc->time;
          continue;
        }
        // Released: out of the waiting container, a child of its school's queue.
        if (s.entered < 0.0 && e->getParent() == s.queue) s.entered = f.gc->time;
        if (s.entered < 0.0) continue;
        // Where its movers put it (its body bobs about that).
        const Vector3 at = e->getMoverSequence()->position;
        s.last = at;
        // Off the line, measured square to it.
        const Vector3 along = s.to - s.from;
        const Vector3 rel = at - s.from;
        const float off = std::fabs(along.x * rel.y - along.y * rel.x) / along.length();
        s.offLine = std::max(s.offLine, off);
      }
      f.h.frame();
    }
    ASSERT_EQ(f.gc->state, 8) << "the wave ends by itself";
    for (size_t n = 0; n < swimmers.size(); ++n) {
      const Swimmer& s = swimmers[n];
      SCOPED_TRACE("swimmer " + std::to_string(n) + " of school " + std::to_string(s.school));
      ASSERT_GE(s.entered, 0.0);
      ASSERT_GE(s.gone, 0.0);
      EXPECT_NEAR(s.gone - s.entered, 10.0, 3 * frame);
      EXPECT_GT(s.last.x * (s.school % 2 == 0 ? 1.0f : -1.0f), 420.0f) << "beyond the far edge";
      EXPECT_LE(s.offLine, 10.0f + 0.5f);
      EXPECT_GT(s.offLine, 8.0f);
      if (n == 0) {
        EXPECT_LE(s.entered - start, 2 * frame + 1e-9) << "at the queues' first ticks";
      } else if (swimmers[n - 1].school == s.school) {
        EXPECT_GE(s.entered - swimmers[n - 1].entered, 0.5 - 1e-9);
        EXPECT_LE(s.entered - swimmers[n - 1].entered, 0.5 + frame + 1e-9);
      } else {
        // The first of a school after the first of the one before.
        size_t first = n - 1;
        while (first > 0 && swimmers[first - 1].school == swimmers[n - 1].school) --first;
        EXPECT_GE(s.entered - swimmers[first].entered, 1.0 - 1e-9);
        EXPECT_LE(s.entered - swimmers[first].entered, 3.0 + 2 * frame + 1e-9);
      }
    }
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, int32_t(swimmers.size()));
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Every chicken shot by nobody as soon as it can be hit: each player gets the perfect-wave
// bonus of 150 a kill, and each school of more than three shot front to back its group's 500 a
// member. With the first chicken let go (it swims out alive) the wave pays no perfect bonus,
// and its school, shot out of order, no group bonus either.
TEST(WaveSwimmingBonus, PerfectWaveOnlyWhenEveryChickenIsShot) {
  for (bool bSpareFirst : {false, true}) {
    SCOPED_TRACE(bSpareFirst ? "first let go" : "shot clean");
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, 12, &before, &after));
    const std::vector<School> schools = schoolsFrom(before);
    int32_t spared = -1;
    if (bSpareFirst) {
      const auto inPlay = wavetest::ScriptedPilot::shootable(*f.h.server);
      ASSERT_EQ(inPlay.size(), 1u);
      spared = inPlay[0]->objectUID;
    }
    for (int i = 0; i < int(120.0 / gametest::SessionHarness::FRAME) && f.gc->state == 7; ++i) {
      std::vector<Enemy*> targets;
      for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
        if (e->objectUID != spared) targets.push_back(e);
      f.h.asServer([&] {
        for (Enemy* e : targets) Enemy::die(e, nullptr);
      });
      f.h.frame();
    }
    ASSERT_EQ(f.gc->state, 8);
    const int total = totalOf(schools);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, bSpareFirst ? total - 1 : total);
    int32_t groupBonus = 0;
    for (size_t i = bSpareFirst ? 1 : 0; i < schools.size(); ++i)
      if (schools[i].size > 3) groupBonus += 500 * schools[i].size;
    const int32_t expected = (bSpareFirst ? 0 : 150 * total) + groupBonus;
    f.h.frames(2);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, expected);
  }
}
