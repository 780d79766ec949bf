// Wave 56, the bubble bath, on a server and two clients: the places on the wheel of radius 170
// and on the orbits of radius 70; the tree of 18 groups round one astronaut, 8 chickens and 40
// chicks with their 9 bubbles (75 and 50) as the script builds it, with the draws the
// creatures' constructions make and no more; the formation on its oval, the wheel turning
// slowly and the orbits fast against it; no bubble popping before 999 s; each bubble going
// with the creature it holds; and the wave won once all 49 are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/waves/WobbleSwimSweepProbes.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/waves/bubbles/WaveBubbleBath.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace wavetest {

// The bubble bath as it is, counting the scripts it is asked to run in place of running them.
class BubbleBathProbe : public WaveBubbleBath, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
};

RuntimeClass oxaClass_BubbleBathProbe(RuntimeClass::hiddenName(0x8e82a363u), 0x8e82a363u,
                                      makeRegisteredObject<BubbleBathProbe>, WaveBubbleBath::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(BubbleBathProbe)

}  // namespace wavetest

namespace {

// The parts of one built formation, on one peer.
struct Bath {
  EnemyGroup* root = nullptr;
  Astronaut* astronaut = nullptr;
  EnemyGroup* wheel = nullptr;
  Bubble* centre = nullptr;
  struct Cluster {
    EnemyGroup* group = nullptr;
    Viruvor* chicken = nullptr;
    EnemyGroup* orbit = nullptr;
    Bubble* bubble = nullptr;
    std::vector<Chick*> chicks;
  };
  std::vector<Cluster> clusters;
};

// The formation of a peer's enemy layer, read by the tree's order; a part that is not where
// the script puts it fails the test.
void readBath(GameController* gc, Bath* b) {
  const std::vector<OxaBase*> layer = childrenOf<OxaBase>(gc->enemyLayer);
  ASSERT_EQ(layer.size(), 1u) << "the root alone";
  b->root = dynamic_cast<EnemyGroup*>(layer[0]);
  ASSERT_NE(b->root, nullptr);
  const std::vector<OxaBase*> top = childrenOf<OxaBase>(b->root);
  ASSERT_EQ(top.size(), 3u) << "the astronaut, the wheel and the centre bubble";
  b->astronaut = dynamic_cast<Astronaut*>(top[0]);
  b->wheel = dynamic_cast<EnemyGroup*>(top[1]);
  b->centre = dynamic_cast<Bubble*>(top[2]);
  ASSERT_NE(b->astronaut, nullptr);
  ASSERT_NE(b->wheel, nullptr);
  ASSERT_NE(b->centre, nullptr);
  for (OxaBase* o : childrenOf<OxaBase>(b->wheel)) {
    Bath::Cluster c;
    c.group = dynamic_cast<EnemyGroup*>(o);
    ASSERT_NE(c.group, nullptr);
    const std::vector<OxaBase*> parts = childrenOf<OxaBase>(c.group);
    ASSERT_EQ(parts.size(), 3u) << "the chicken, the orbit and the bubble";
    c.chicken = dynamic_cast<Viruvor*>(parts[0]);
    c.orbit = dynamic_cast<EnemyGroup*>(parts[1]);
    c.bubble = dynamic_cast<Bubble*>(parts[2]);
    ASSERT_NE(c.chicken, nullptr);
    ASSERT_NE(c.orbit, nullptr);
    ASSERT_NE(c.bubble, nullptr);
    c.chicks = childrenOf<Chick>(c.orbit);
    b->clusters.push_back(c);
  }
}

MoverFixed* seatOf(Enemy* e) {
  MoverSequence* s = e->getMoverSequence();
  auto* m = dynamic_cast<MoverFixed*>(s->getCurrent());
  return m ? m : dynamic_cast<MoverFixed*>(s->getPrevious());
}

void expectSeat(Enemy* e, OxaBase* parent, Vector3 at, const std::string& what) {
  MoverFixed* seat = seatOf(e);
  ASSERT_NE(seat, nullptr) << what;
  EXPECT_EQ(seat->parent.get(), parent) << what;
  wavetest::expectPoint(seat->position, at, 1e-3f, what);
}

void expectSpin(EnemyGroup* g, OxaBase* parent, float speed, const std::string& what) {
  auto* spin = dynamic_cast<MoverSpin*>(g->getMoverSequence()->getCurrent());
  ASSERT_NE(spin, nullptr) << what;
  EXPECT_FLOAT_EQ(spin->spinSpeed, speed) << what;
  EXPECT_EQ(spin->parent.get(), parent) << what;
}

void expectBubble(Bubble* b, OxaBase* host, OxaBase* companion, float radius, const std::string& what) {
  EXPECT_EQ(b->host.get(), host) << what;
  EXPECT_EQ(b->companion.get(), companion) << what;
  EXPECT_TRUE(b->bWatchCompanion) << what;
  EXPECT_FLOAT_EQ(b->size * b->pSkin->width, 2.0f * radius) << what;
  EXPECT_DOUBLE_EQ(b->visibleTime, 999.0) << what;
  EXPECT_DOUBLE_EQ(b->hiddenTime, 1.0) << what;
  EXPECT_EQ(b->state, Bubble::STATE_SHOWN) << what;
}

float angleOf(Vector3 v) { return std::atan2(v.y, v.x); }

}  // namespace

// The eight places on the wheel and the five on each orbit, a full turn each from single-
// precision shares; the outermost chicks 240 units from the middle.
TEST(WaveBubbleBathTables, PlacesOnTheWheelAndTheOrbits) {
  for (int i = 0; i < 8; ++i) {
    const float a = 6.2831854820251465f * (float(i) / 8.0f);
    wavetest::expectPoint(WaveBubbleBath::clusterPlace(i), Vector3(170.0f * std::cos(a), 170.0f * std::sin(a), 0.0f),
                          1e-4f, "cluster " + std::to_string(i));
  }
  wavetest::expectPoint(WaveBubbleBath::clusterPlace(2), Vector3(0.0f, 170.0f, 0.0f), 1e-3f, "a quarter turn up");
  for (int j = 0; j < 5; ++j) {
    const float b = 6.2831854820251465f * (float(j) / 5.0f);
    wavetest::expectPoint(WaveBubbleBath::chickPlace(j), Vector3(70.0f * std::cos(b), 70.0f * std::sin(b), 0.0f), 1e-4f,
                          "chick " + std::to_string(j));
  }
  EXPECT_FLOAT_EQ((WaveBubbleBath::clusterPlace(0) + WaveBubbleBath::chickPlace(0)).length(), 240.0f);
}

// Wave 56 from its row on every peer: the title, no clean sweep, zoom 1; the root alone in the
// enemy layer, above the field on its way to the oval round (0, 150), a lap in 16 s; in it the
// astronaut, the wheel turning at 0.5 rad/s and the centre bubble (75, bound to the astronaut,
// following the wheel); on the wheel eight clusters, each with its chicken (frame 16), its
// orbit turning at -2.5 rad/s with five chicks and its bubble (50, bound to the chicken,
// following the orbit); every bubble shown with its first pop 999 s off. The creatures' draws
// (one for the astronaut, two for each chicken, one for each chick) and no more.
TEST(WaveBubbleBathScript, TheWheelOfBubblesAsBuilt) {
  WaveField f(2);
  NetRandom before, after;
  ASSERT_TRUE(wavetest::playWithDraws(f, 56, &before, &after));
  EXPECT_EQ(wavetest::drawsBetween(before, after), 1 + 8 * 2 + 40);
  for (WaveBubbleBath* w : wavetest::wavesOnEveryPeer<WaveBubbleBath>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVEBUBBLEBATH);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_EQ(w->variant, 0);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  for (GameController* gc : f.controllers()) {
    Bath b;
    ASSERT_NO_FATAL_FAILURE(readBath(gc, &b));
    ASSERT_EQ(b.clusters.size(), 8u);
    MoverSequence* rs = b.root->getMoverSequence();
    EXPECT_EQ(rs->facingMode, 0);
    EXPECT_EQ(rs->loopMode, 2);
    auto* start = dynamic_cast<MoverFixed*>(rs->getPrevious());
    ASSERT_NE(start, nullptr);
    wavetest::expectPoint(start->position, Vector3(0.0f, 600.0f, 0.0f), 1e-3f, "half a field above the top");
    EXPECT_EQ(start->parent.get(), nullptr);
    auto* loop = dynamic_cast<MoverPath*>(rs->getCurrent());
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->bValueIsRate);
    EXPECT_FLOAT_EQ(loop->value, 0.0625f);
    EXPECT_EQ(loop->blendStyle, 3);
    EXPECT_FLOAT_EQ(loop->blendRate, 0.5f);
    const auto points = wavetest::pointsOf(loop->path);
    ASSERT_EQ(points.size(), 3u) << "two points and the closing one";
    const float want[3][4] = {{100, 150, 0, -100}, {-100, 150, 0, 100}, {100, 150, 0, -100}};
    for (size_t n = 0; n < 3; ++n) {
      wavetest::expectPoint(points[n].first, Vector3(want[n][0], want[n][1], 0), 1e-3f, "loop point");
      wavetest::expectPoint(points[n].second, Vector3(want[n][2], want[n][3], 0), 1e-3f, "loop handle");
    }

    EXPECT_EQ(b.astronaut->getMoverSequence()->facingMode, 2);
    expectSeat(b.astronaut, b.root, Vector3(0, 0, 0), "astronaut");
    EXPECT_EQ(b.astronaut->group.get(), b.root);
    expectSpin(b.wheel, b.root, 0.5f, "wheel");
    expectBubble(b.centre, b.wheel, b.astronaut, 75.0f, "centre bubble");
    expectSeat(b.centre, b.root, Vector3(0, 0, 0), "centre bubble");
    EXPECT_EQ(b.centre->group.get(), nullptr) << "in the root, no member";

    for (size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE("cluster " + std::to_string(i));
      const Bath::Cluster& c = b.clusters[i];
      expectSeat(c.group, b.wheel, WaveBubbleBath::clusterPlace(int(i)), "cluster");
      EXPECT_EQ(c.chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(c.chicken->skinVariant, 16);
      EXPECT_EQ(c.chicken->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(c.chicken->getMoverSequence()->facingMode, 1);
      EXPECT_TRUE(c.chicken->bPrimary);
      expectSeat(c.chicken, c.group, Vector3(0, 0, 0), "chicken");
      expectSpin(c.orbit, c.group, -2.5f, "orbit");
      expectBubble(c.bubble, c.orbit, c.chicken, 50.0f, "cluster bubble");
      expectSeat(c.bubble, c.group, Vector3(0, 0, 0), "cluster bubble");
      ASSERT_EQ(c.chicks.size(), 5u);
      for (size_t j = 0; j < 5; ++j) {
        EXPECT_EQ(c.chicks[j]->getMoverSequence()->facingMode, 1);
        expectSeat(c.chicks[j], c.orbit, WaveBubbleBath::chickPlace(int(j)), "chick " + std::to_string(j));
      }
    }
  }
  // The server's first pops, 999 s from the script, a tenth of a second and a frame or two
  // before play.
  Bath b;
  ASSERT_NO_FATAL_FAILURE(readBath(f.gc, &b));
  std::vector<Bubble*> bubbles{b.centre};
  for (const Bath::Cluster& c : b.clusters) bubbles.push_back(c.bubble);
  for (Bubble* bubble : bubbles) {
    EXPECT_EQ(bubble->stateGoto, Bubble::STATE_POPPED);
    EXPECT_NEAR(bubble->stateLeft, 999.0 - 0.115, 0.016);
  }
  f.h.frames(2);
  EXPECT_EQ(f.gc->primaryEnemies, 1 + 8 + 40 + 9) << "the creatures and the bubbles; the groups do not count";
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone: the formation glides from above the field onto its oval within 2 s and laps it;
// the wheel carries the clusters round counter-clockwise at about 0.5 rad/s, the orbits carry
// their chicks round clockwise, faster; every bubble sits on what it holds and none pops in
// 30 s. A chicken shot takes its bubble with it, the astronaut shot the centre one, the
// others stay; once every creature is gone the wave is won, the bubbles having followed, and
// only the 49 creatures count in the statistics.
TEST(WaveBubbleBathScript, TheWheelTurnsNoBubblePopsAndEachGoesWithItsCreature) {
  WaveField f(2);
  ASSERT_TRUE(f.play(56));
  Bath b;
  ASSERT_NO_FATAL_FAILURE(readBath(f.gc, &b));
  f.h.run(2.5);
  wavetest::holdFire(f.gc->enemyLayer);
  const Vector3 r = b.root->position;
  EXPECT_LE(std::fabs(r.x), 100.5f) << "on the oval";
  EXPECT_GE(r.y, 74.5f);
  EXPECT_LE(r.y, 225.5f);
  const float wheelBefore = angleOf(b.clusters[0].group->position - b.root->position);
  const float orbitBefore = angleOf(b.clusters[0].chicks[0]->position - b.clusters[0].group->position);
  f.h.run(0.5);
  const float wheelTurn =
      std::remainder(angleOf(b.clusters[0].group->position - b.root->position) - wheelBefore, 6.2831855f);
  const float orbitTurn = std::remainder(
      angleOf(b.clusters[0].chicks[0]->position - b.clusters[0].group->position) - orbitBefore, 6.2831855f);
  EXPECT_NEAR(wheelTurn, 0.25f, 0.03f) << "half a second at 0.5 rad/s";
  EXPECT_LT(orbitTurn, -0.75f) << "clockwise, faster";
  EXPECT_NEAR((b.clusters[0].group->position - b.root->position).length(), 170.0f, 0.5f);
  EXPECT_NEAR((b.clusters[0].chicks[0]->position - b.clusters[0].group->position).length(), 70.0f, 0.5f);
  EXPECT_LT((b.centre->position - b.root->position).length(), 8.0f) << "on the root";
  EXPECT_LT((b.clusters[3].bubble->position - b.clusters[3].group->position).length(), 8.0f) << "on its cluster";

  f.h.run(27.0);
  wavetest::holdFire(f.gc->enemyLayer);
  for (GameController* gc : f.controllers()) {
    Bath mine;
    ASSERT_NO_FATAL_FAILURE(readBath(gc, &mine));
    std::vector<Bubble*> bubbles{mine.centre};
    for (const Bath::Cluster& c : mine.clusters) bubbles.push_back(c.bubble);
    for (Bubble* bubble : bubbles) {
      EXPECT_EQ(bubble->state, Bubble::STATE_SHOWN) << "no pop within 30 s";
      EXPECT_FALSE(bubble->bDontRender);
    }
  }
  wavetest::clearShots(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  const uint32_t chickenBubble = uint32_t(b.clusters[2].bubble->objectUID);
  const uint32_t centreBubble = uint32_t(b.centre->objectUID);
  f.h.asServer([&] { Enemy::die(b.clusters[2].chicken, nullptr); });
  f.h.frames(3);
  for (NetRole* role : f.roles()) {
    EXPECT_EQ(role->findObject(chickenBubble), nullptr) << "the chicken's bubble went with it";
    EXPECT_NE(role->findObject(centreBubble), nullptr);
    EXPECT_NE(role->findObject(uint32_t(b.clusters[3].bubble->objectUID)), nullptr) << "the others stay";
  }
  f.h.asServer([&] { Enemy::die(b.astronaut, nullptr); });
  f.h.frames(3);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(centreBubble), nullptr) << "with the astronaut";

  EXPECT_GT(wavetest::killUntilWon(f, 20.0), 0);
  EXPECT_NE(f.gc->state, GameController::PLAYING) << "won";
  EXPECT_EQ(f.gc->wave, 57);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 49);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 49);
  wavetest::clearShots(f);
  f.h.frames(2);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The wave's own message: registered under its fixed id, it runs on every peer, no client may
// send it and it carries only its target; the class under its own.
TEST(WaveBubbleBathMessages, OwnMessageIsRegisteredUnderItsId) {
  wavetest::expectOwnLifecycleMessages({{"WaveBubbleBathCreateWaveRPC", 0x83d9e08au}});
  wavetest::expectWaveClasses({{"WaveBubbleBath", 0x976538beu}});
}

namespace {

class BubbleBathHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    bath = new wavetest::BubbleBathProbe();
    server.registerObject(bath);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override { return bath->scripts + onClient(bath)->scripts; }
  wavetest::BubbleBathProbe* bath = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A script that a client sends, or that names an object of another class or none, is dropped
// with one warning and runs nothing; the honest one from the server runs on the client.
TEST_F(BubbleBathHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveBubbleBathCreateWaveRPC", thing, false},
      {"WaveBubbleBathCreateWaveRPC", nullptr, false},
      {"WaveBubbleBathCreateWaveRPC", bath, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveBubbleBathCreateWaveRPC", bath, {});
  EXPECT_EQ(onClient(bath)->scripts, 1);
  EXPECT_EQ(calls(), 1) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
