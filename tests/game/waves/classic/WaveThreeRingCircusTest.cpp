// Wave 117 on a server and two clients: at the wide zoom, the danger ring on the clients alone;
// the three ring centres with their barriers, carriers and astronauts, the queue of 48 chickens
// and their hops, the same objects under the same ids everywhere and the generator drawn only by
// the construction calls; the centres settling on their triangle, the carriers' lap of 20 s and
// the chickens moving on every four seconds, sixteen round each astronaut; the wave played to
// its end under two seeds, with or without the barriers shot; and the wave's own messages.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "game/app/GameState.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveThreeRingCircus.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace wavetest {

// The wave as it is, keeping the rings it is asked to show.
class ThreeRingRingProbe : public WaveThreeRingCircus {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
    WaveThreeRingCircus::local_showWarningStrip(x, y, z, radius, bSafe);
  }
  struct Strip {
    float x, y, z, radius;
    bool bSafe;
  };
  std::vector<Strip> strips;
};

RuntimeClass oxaClass_ThreeRingRingProbe(RuntimeClass::hiddenName(0x7e575117u), 0x7e575117u,
                                         makeRegisteredObject<ThreeRingRingProbe>,
                                         WaveThreeRingCircus::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(ThreeRingRingProbe)

using ThreeRingProbe = CountingProbe<WaveThreeRingCircus, 0x7e575118u>;

}  // namespace wavetest

namespace {

constexpr float PI = 3.14159265f;

// The field at the wave's own zoom of 1.5: 1200 by 900.
constexpr float FIELD_HEIGHT = 900.0f;

struct CircusField : WaveField {
  explicit CircusField(uint32_t seed = 0x5eed0117u) : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 0;
    seedGameRandom(seed);
    h.asServer([&] { NetRandomSeedRPC::send(h.root(), seed); });
    h.frames(2);
  }
};

// One ring of the server's enemy layer, in the script's order.
struct Ring {
  EnemyAnchor* centre = nullptr;
  BarrierC* barrier = nullptr;
  EnemyAnchor* carrier = nullptr;
  Astronaut* astronaut = nullptr;
};

// The enemy layer read as the script builds it: three rings of centre, barrier, carrier and
// astronaut, then the queue; false (with a failure) if it holds anything else or in another order.
bool readLayer(OxaBase* layer, std::vector<Ring>& rings, EnemyGroupTimedQueue*& queue) {
  const std::vector<OxaBase*> all = childrenOf<OxaBase>(layer);
  EXPECT_EQ(all.size(), 13u);
  if (all.size() != 13u) return false;
  rings.assign(3, Ring{});
  for (size_t i = 0; i < 3; ++i) {
    rings[i].centre = dynamic_cast<EnemyAnchor*>(all[4 * i]);
    rings[i].barrier = dynamic_cast<BarrierC*>(all[4 * i + 1]);
    rings[i].carrier = dynamic_cast<EnemyAnchor*>(all[4 * i + 2]);
    rings[i].astronaut = dynamic_cast<Astronaut*>(all[4 * i + 3]);
    if (!rings[i].centre || !rings[i].barrier || !rings[i].carrier || !rings[i].astronaut) {
      ADD_FAILURE() << "ring " << i << " out of order";
      return false;
    }
  }
  queue = dynamic_cast<EnemyGroupTimedQueue*>(all[12]);
  EXPECT_NE(queue, nullptr) << "the queue last";
  return queue != nullptr;
}

float distance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The carrier a chicken is circling now: the parent of its current step.
OxaBase* carrierOf(Viruvor* chicken) {
  Mover* current = chicken->getMoverSequence()->getCurrent();
  auto* hop = dynamic_cast<MoverNetPathPoint*>(current);
  return hop ? hop->parent.get() : nullptr;
}

}  // namespace

// The start on every peer: the title, the clean sweep offered, the wide zoom, the rest the
// base's; the danger ring of radius 375 at the centre on the clients alone, never registered.
TEST(WaveThreeRingCircusScript, TheStartZoomsOutAndShowsTheDangerRingOnTheClientsOnly) {
  CircusField f;
  wavetest::ThreeRingRingProbe* w = nullptr;
  f.h.asServer([&] {
    GameController::setWave(f.gc, 117);
    w = new wavetest::ThreeRingRingProbe();
    f.h.server->registerObject(w);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
  });
  f.h.frames(2);
  ASSERT_NE(w, nullptr);
  for (wavetest::ThreeRingRingProbe* copy : f.copies(w)) EXPECT_FLOAT_EQ(copy->zoom, 1.0f) << "until the start";
  f.h.asServer([&] { Wave::startWave(w); });
  f.h.frames(2);
  for (wavetest::ThreeRingRingProbe* copy : f.copies(w)) {
    EXPECT_EQ(copy->titleText, tid::WAVETHREERINGCIRCUS);
    EXPECT_EQ(copy->headerText, 0);
    EXPECT_EQ(copy->subtitleText, 0);
    EXPECT_EQ(copy->variant, 0);
    EXPECT_TRUE(copy->bKillBonus);
    EXPECT_FALSE(copy->bBoss);
    EXPECT_FLOAT_EQ(copy->zoom, 1.5f);
    EXPECT_FLOAT_EQ(copy->viewAngle, PI / 2.0f);
    EXPECT_EQ(copy->musicTrack, MUSIC_NONE);
  }
  EXPECT_EQ(std::string(oxa->pLanguage->getText(tid::WAVETHREERINGCIRCUS)), "Three-Ring Circus");
  wavetest::expectRingOnClientsOnly(f, w, 0.0f, 0.0f, false, 375.0f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The script as the controller runs it: two tracks under the enemies, then per ring its centre,
// barrier, carrier and astronaut, then the queue of 48 chickens, on every peer in one order
// under the same ids; the generator drawn once per astronaut and twice per chicken, by their
// constructions alone. Each object with the numbers of its table row.
TEST(WaveThreeRingCircusScript, RingsAndChickensBuiltInOneOrderWithTheirNumbers) {
  CircusField f;
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playAt(f, 117, 0.0f, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 3 + 48 * 2);
  for (WaveThreeRingCircus* w : wavetest::wavesOnEveryPeer<WaveThreeRingCircus>(f)) ASSERT_NE(w, nullptr);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  ASSERT_FLOAT_EQ(field.top - field.bottom, FIELD_HEIGHT) << "measured at the wave's zoom";

  const struct {
    float radius, rate;
  } trackRows[] = {{200.0f, 0.05f}, {100.0f, 0.5f}};
  const std::vector<NetBezierPath*> tracks = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(tracks.size(), 2u);
  for (size_t j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(tracks[j]->style, 0);
    EXPECT_FLOAT_EQ(tracks[j]->scrollSpeed, trackRows[j].rate);
    EXPECT_EQ(tracks[j]->headingOffset, 0.0f);
    EXPECT_EQ(tracks[j]->path.segmentCount(), 4);
    EXPECT_FLOAT_EQ(tracks[j]->path.startPoint.x, trackRows[j].radius);
  }
  NetBezierPath* outer = tracks[0];
  NetBezierPath* inner = tracks[1];

  std::vector<Ring> rings;
  EnemyGroupTimedQueue* queue = nullptr;
  ASSERT_TRUE(readLayer(f.gc->enemyLayer, rings, queue));
  // The triangle of radius 100: the first corner straight below the middle.
  const struct {
    float angle, x, y, slot;
  } ringRows[] = {{-PI / 2.0f, 0.0f, -100.0f, 0.0f},
                  {PI / 6.0f, 86.60254f, 50.0f, 1.0f / 3.0f},
                  {5.0f * PI / 6.0f, -86.60254f, 50.0f, 2.0f / 3.0f}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& row = ringRows[i];
    // The centre starts a field's height up and eases down onto its corner.
    MoverSequence* centre = rings[i].centre->getMoverSequence();
    auto* settle = wavetest::moverOf<MoverFixed>(centre);
    ASSERT_NE(settle, nullptr);
    EXPECT_NEAR(settle->position.x, row.x, 1e-3f);
    EXPECT_NEAR(settle->position.y, row.y, 1e-3f);
    EXPECT_EQ(settle->blendStyle, 3);
    EXPECT_FLOAT_EQ(settle->blendRate, 0.5f);
    EXPECT_LT(settle->lifetime, 0.0) << "the centre stays";
    EXPECT_GT(rings[i].centre->position.y, FIELD_HEIGHT / 2.0f) << "beyond the top when it starts";

    BarrierC* barrier = rings[i].barrier;
    EXPECT_EQ(barrier->hitPoints, 3100);
    EXPECT_FALSE(barrier->bPrimary) << "optional";
    EXPECT_TRUE(barrier->bSecondary);
    EXPECT_NEAR(barrier->getMoverSequence()->rotation, row.angle, 1e-5f);

    auto* orbit = dynamic_cast<MoverNetPathPoint*>(rings[i].carrier->getMoverSequence()->getCurrent());
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->getNetPath(), outer);
    EXPECT_EQ(orbit->parent.get(), rings[i].centre);
    EXPECT_FLOAT_EQ(orbit->t, row.slot);
    EXPECT_LT(orbit->lifetime, 0.0) << "the carrier circles for ever";
    EXPECT_EQ(orbit->blendStyle, 0);
    EXPECT_FALSE(rings[i].carrier->bPrimary);
    EXPECT_FALSE(rings[i].carrier->bSecondary);

    EXPECT_EQ(rings[i].astronaut->hitPoints, 4750);
    EXPECT_TRUE(rings[i].astronaut->bPrimary);
  }

  EXPECT_DOUBLE_EQ(queue->releaseIntervalMin, 0.25);
  EXPECT_DOUBLE_EQ(queue->releaseIntervalMax, 0.25);
  const std::vector<Viruvor*> chickens = wavetest::membersAs<Viruvor>(queue);
  ASSERT_EQ(chickens.size(), 48u);
  EXPECT_LE(childrenOf<Viruvor>(queue).size(), 1u) << "the first out at once, the rest wait";
  for (size_t m = 0; m < chickens.size(); ++m) {
    SCOPED_TRACE(m);
    Viruvor* chicken = chickens[m];
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->hitPoints, 1200);
    EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
    EXPECT_EQ(chicken->skinVariant, int32_t(m));
    EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
    MoverSequence* sequence = chicken->getMoverSequence();
    EXPECT_EQ(sequence->loopMode, MoverSequence::LOOP_AFTER_START);
    std::vector<MoverNetPathPoint*> hops = childrenOf<MoverNetPathPoint>(sequence);
    if (auto* now = dynamic_cast<MoverNetPathPoint*>(sequence->getCurrent()))
      if (hops.empty() || hops.front() != now) hops.insert(hops.begin(), now);
    ASSERT_EQ(hops.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(hops[k]->getNetPath(), inner);
      EXPECT_EQ(hops[k]->parent.get(), rings[k].carrier) << k;
      EXPECT_FLOAT_EQ(hops[k]->t, -float(m) / 16.0f);
      EXPECT_EQ(hops[k]->blendStyle, 1);
      EXPECT_FLOAT_EQ(hops[k]->blendRate, 0.5f);
      EXPECT_EQ(hops[k]->lifetime, 4.0);
    }
    // The start, which the first hop leaves from.
    auto* drop = dynamic_cast<MoverFixed*>(sequence->getPrevious());
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->position.x, 0.0f) << "the top middle";
    EXPECT_FLOAT_EQ(drop->position.y, 1.15f * FIELD_HEIGHT / 2.0f);
    EXPECT_EQ(drop->parent.get(), nullptr);
  }
  EXPECT_EQ(f.gc->primaryEnemies, 3 + 1 + int(childrenOf<Viruvor>(queue).size()))
      << "the astronauts, the queue while chickens wait, and the chickens out";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left unshot (no ship in play): the centres ease onto the triangle in two seconds, with their
// barriers on them; the carriers circle them at about 200 once in 20 s, the astronauts riding
// them; every chicken stays four seconds with each carrier in turn, 0, 1, 2, 0, ..., sitting
// about 100 from it once its glide is done, and once all are out each carrier has sixteen. An
// astronaut shot leaves its ring turning. Then everything is shot and the peers agree.
TEST(WaveThreeRingCircusPeers, CentresSettleCarriersCircleAndChickensHopSixteenARing) {
  CircusField f;
  ASSERT_TRUE(wavetest::playToItsScript(f, 117, nullptr));
  // From the script's frame: the queue lets its first chicken go at its first tick.
  const double start = f.gc->time;
  std::vector<Ring> rings;
  EnemyGroupTimedQueue* queue = nullptr;
  ASSERT_TRUE(readLayer(f.gc->enemyLayer, rings, queue));
  const std::vector<Viruvor*> chickens = wavetest::membersAs<Viruvor>(queue);
  ASSERT_EQ(chickens.size(), 48u);

  // Per chicken, the carriers it was with and when it moved to each; per carrier and time its
  // offset from its centre.
  std::vector<std::vector<std::pair<OxaBase*, double>>> visits(chickens.size());
  std::map<int, std::vector<Vector3>> carrierOffsets;  // by tenths of a second
  int settledChecks = 0, countChecks = 0;
  for (int k = 0; k < int(36.0 / f.h.frameTime); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    const double t = f.gc->time - start;
    for (size_t m = 0; m < chickens.size(); ++m) {
      OxaBase* now = carrierOf(chickens[m]);
      if (now && (visits[m].empty() || visits[m].back().first != now)) visits[m].push_back({now, t});
      // Past its glide, a chicken sits on its ring round the carrier.
      if (now && !visits[m].empty() && t - visits[m].back().second > 2.1) {
        const float d = distance(chickens[m]->position, static_cast<EnemyAnchor*>(now)->position);
        EXPECT_NEAR(d, 100.0f, 8.0f) << m << " at " << t;
        ++settledChecks;
      }
    }
    // Chicken m + 16 takes the place of chicken m as it moves on, within a frame or two of it.
    bool bHopJustNow = false;
    for (const auto& v : visits) bHopJustNow = bHopJustNow || (!v.empty() && t - v.back().second < 0.05);
    if (t > 12.0 && !bHopJustNow) {
      ++countChecks;
      std::map<OxaBase*, int> around;
      for (Viruvor* c : chickens) ++around[carrierOf(c)];
      for (const Ring& r : rings) EXPECT_EQ(around[r.carrier], 16) << "at " << t;
    }
    const int tenth = int(std::lround(t * 10.0));
    if (std::fabs(t * 10.0 - tenth) < 10.0 * f.h.frameTime / 2.0 && !carrierOffsets.count(tenth))
      for (const Ring& r : rings) carrierOffsets[tenth].push_back(r.carrier->position - r.centre->position);
    // On the corners by two seconds.
    if (std::fabs(t - 2.0) < f.h.frameTime / 2.0 || std::fabs(t - 30.0) < f.h.frameTime / 2.0) {
      for (size_t i = 0; i < 3; ++i) {
        const Vector3 want = WaveThreeRingCircus::corner(int(i));
        wavetest::expectPoint(rings[i].centre->position, want, 0.5f, "centre " + std::to_string(i));
        wavetest::expectPoint(rings[i].barrier->position, want, 0.5f, "barrier " + std::to_string(i));
        EXPECT_LT(distance(rings[i].astronaut->position, rings[i].carrier->position), 6.0f) << "astronaut on its carrier";
      }
    }
    if (std::fabs(t - 1.0) < f.h.frameTime / 2.0) {
      for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(distance(rings[i].centre->position, WaveThreeRingCircus::corner(int(i))), 50.0f) << "still easing down";
    }
  }
  EXPECT_GT(settledChecks, 48 * 100);
  EXPECT_GT(countChecks, 1000);

  // The carriers: about 200 from their centres, a quarter lap on in five seconds.
  for (const auto& [tenth, offsets] : carrierOffsets) {
    for (size_t i = 0; i < 3; ++i) {
      const float r = std::hypot(offsets[i].x, offsets[i].y);
      EXPECT_NEAR(r, 190.0f, 12.0f) << i << " at " << tenth;
    }
    auto later = carrierOffsets.find(tenth + 50);
    if (later == carrierOffsets.end()) continue;
    for (size_t i = 0; i < 3; ++i) {
      // A quarter turn counter-clockwise: (x, y) to (-y, x).
      wavetest::expectPoint(later->second[i], Vector3(-offsets[i].y, offsets[i].x, 0.0f), 2.0f,
                            "carrier " + std::to_string(i) + " from " + std::to_string(tenth));
    }
  }
  ASSERT_GT(carrierOffsets.size(), 300u);

  // The hops: carriers 0, 1, 2, 0, ... four seconds apart, chicken m setting out a quarter
  // second after chicken m - 1.
  for (size_t m = 0; m < chickens.size(); ++m) {
    SCOPED_TRACE(m);
    ASSERT_GE(visits[m].size(), 5u);
    EXPECT_NEAR(visits[m][0].second - visits[0][0].second, 0.25 * double(m), 2.0 * f.h.frameTime);
    for (size_t v = 0; v < visits[m].size(); ++v) {
      EXPECT_EQ(visits[m][v].first, rings[v % 3].carrier) << "visit " << v;
      if (v > 0) {
        EXPECT_NEAR(visits[m][v].second - visits[m][v - 1].second, 4.0, 1.5 * f.h.frameTime) << "visit " << v;
      }
    }
  }

  // An astronaut shot leaves its carrier circling and the chickens still calling at it.
  f.h.asServer([&] { Enemy::die(rings[0].astronaut, nullptr); });
  const Vector3 before = rings[0].carrier->position;
  f.h.run(1.0);
  EXPECT_GT(distance(rings[0].carrier->position, before), 20.0f);
  f.h.run(4.0);
  int atFirst = 0;
  for (Viruvor* c : chickens) atFirst += carrierOf(c) == rings[0].carrier;
  EXPECT_EQ(atFirst, 16);

  EXPECT_EQ(wavetest::killUntilWon(f, 20.0), 48 + 2 + 3) << "the chickens, the astronauts left, the barriers";
  ASSERT_TRUE(f.runToState(GameController::WAVE_WON, int(5.0 / f.h.frameTime)));
  for (GameController* gc : f.controllers()) EXPECT_TRUE(childrenOf<Enemy>(gc->enemyLayer).empty());
  f.holdStill();
  f.h.run(8.0);
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// Played to its end by two ships under two seeds, each enemy shot down as soon as it can be hit,
// the barriers too in one run and never in the other: three astronauts and 48 chickens die;
// shot barriers do not end the wave, unshot ones vanish once the last required enemy is gone;
// ids, poses, scores and generators agree.
TEST(WaveThreeRingCircusPeers, PlayedToItsEndUnderTwoSeeds) {
  const struct {
    uint32_t seed;
    bool bShootBarriers;
  } runs[] = {{0x5eed0117u, true}, {20261230u, false}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.seed);
    CircusField f(run.seed);
    f.giveShips();
    ASSERT_TRUE(f.play(117));
    std::map<std::string, int> killed;
    const std::vector<PlayerInfo*> players = f.players();
    size_t turn = 0;
    bool bPlayedOnWithoutBarriers = false;
    for (int k = 0; k < int(60.0 / f.h.frameTime) && f.gc->state == GameController::PLAYING; ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      const std::vector<Enemy*> targets = wavetest::ScriptedPilot::shootable(*f.h.server);
      f.h.asServer([&] {
        for (Enemy* e : targets) {
          if (dynamic_cast<BarrierC*>(e) && !run.bShootBarriers) continue;
          auto* ship = dynamic_cast<GameObject*>(players[turn++ % players.size()]->ship.get());
          ++killed[e->getRuntimeClass()->cppName];
          Enemy::die(e, ship);
        }
      });
      f.h.frame();
      if (run.bShootBarriers && killed["BarrierC"] == 3 && f.gc->state == GameController::PLAYING)
        bPlayedOnWithoutBarriers = true;
    }
    EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
    std::map<std::string, int> want = {{"Astronaut", 3}, {"Viruvor", 48}};
    if (run.bShootBarriers) want["BarrierC"] = 3;
    EXPECT_EQ(killed, want);
    EXPECT_EQ(bPlayedOnWithoutBarriers, run.bShootBarriers) << "the barriers gone, the wave goes on";
    for (GameController* gc : f.controllers()) EXPECT_TRUE(childrenOf<BarrierC>(gc->enemyLayer).empty());
    for (PlayerInfo* p : players) EXPECT_GT(p->score, 0);
    f.holdStill();
    f.h.run(8.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
    for (PlayerInfo* p : players)
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  }
}

TEST(WaveThreeRingCircusMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveThreeRingCircusStartWaveRPC", "WaveThreeRingCircusCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveThreeRingCircus"});
}

namespace {

using ThreeRingHostileTest = wavetest::ProbeHostileCallTest<wavetest::ThreeRingProbe>;

}  // namespace

TEST_F(ThreeRingHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveThreeRingCircusStartWaveRPC", "WaveThreeRingCircusCreateWaveRPC"});
}
