// The wave of 96 chicks that no campaign row names, made by its class id on a server and two
// clients: its resting places and column offsets; the queue of twelve columns, each column's
// flight and its chicks with their figures, the same objects under the same ids on every peer
// and the generator drawn only by the chicks' constructions; in play, all columns out within
// 1.1 s, each flying in turned with its heading and resting outward at its place while its
// chicks circle; the wave played to its end under two seeds; and its own message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/UnlistedWaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/unlisted/WaveUnlisted2.h"

using wavetest::childrenOf;

namespace wavetest {

// The wave counting the scripts it is asked to run in place of running them.
class Unlisted2Probe : public WaveUnlisted2 {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
  int scripts = 0;
};

RuntimeClass oxaClass_Unlisted2Probe(RuntimeClass::hiddenName(0x7e575201u), 0x7e575201u,
                                     makeRegisteredObject<Unlisted2Probe>, WaveUnlisted2::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(Unlisted2Probe)

}  // namespace wavetest

namespace {

constexpr float PI = 3.14159265f;
// The field at zoom 1: 800 by 600.
constexpr float HW = 400.0f;
constexpr float HH = 300.0f;

// The columns in the queue's order, released or waiting.
std::vector<EnemyGroup*> columnsOf(wavetest::WaveField& f) {
  const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
  return queues.empty() ? std::vector<EnemyGroup*>{} : wavetest::membersAs<EnemyGroup>(queues[0]);
}

// The offset in the column's own frame: the world offset turned back by its rotation.
Vector3 inColumnFrame(Chick* chick, EnemyGroup* column) {
  const float a = -column->getMoverSequence()->rotation;
  const float dx = chick->position.x - column->position.x, dy = chick->position.y - column->position.y;
  return Vector3(dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a), 0.0f);
}

}  // namespace

// Outermost first, alternately left and right: the twelve points -0.8 + 1.6 i / 11 of the span;
// the zigzag of each column, every other chick 20 to the side, evenly from half a height below
// the group to half above.
TEST(WaveUnlisted2Tables, RestingPlacesAndColumnOffsets) {
  const float rests[WaveUnlisted2::COLUMNS] = {-0.8f,    0.8f,    -0.6545f, 0.6545f, -0.5091f, 0.5091f,
                                               -0.3636f, 0.3636f, -0.2182f, 0.2182f, -0.0727f, 0.0727f};
  for (int k = 0; k < WaveUnlisted2::COLUMNS; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(WaveUnlisted2::restShare(k), rests[k], 1e-4f);
    const Vector3 rest = WaveUnlisted2::restOf(k, HW, HH);
    EXPECT_NEAR(rest.x, rests[k] * HW, 0.05f);
    EXPECT_FLOAT_EQ(rest.y, 0.25f * HH) << "every column at one height";
    EXPECT_EQ(WaveUnlisted2::sideOf(k) > 0.0f, rests[k] < 0.0f) << "side +1 rests left";
  }
  const struct {
    float x, yShare;
  } chicks[WaveUnlisted2::CHICKS_PER_COLUMN] = {{0.0f, -0.5f},   {20.0f, -0.3571f}, {0.0f, -0.2143f}, {20.0f, -0.0714f},
                                                {0.0f, 0.0714f}, {20.0f, 0.2143f},  {0.0f, 0.3571f},  {20.0f, 0.5f}};
  for (int j = 0; j < WaveUnlisted2::CHICKS_PER_COLUMN; ++j) {
    SCOPED_TRACE(j);
    const Vector3 p = WaveUnlisted2::chickPlaceOf(j, HH);
    EXPECT_EQ(p.x, chicks[j].x);
    EXPECT_NEAR(p.y, chicks[j].yShare * HH, 0.05f);
  }
}

// Built by its class id: no title, the base's view; the queue alone in the enemy layer, a
// column at once and one every tenth of a second; twelve columns of eight chicks, each column
// flying one eased path from above the top centre to its place, each chick placed in the
// column's frame and circling a figure of radius 10 once in 4 s for ever. The generator is
// drawn once per chick, by its construction; the peers hold the same objects.
TEST(WaveUnlisted2Script, TwelveColumnsOfEightChicksAsBuilt) {
  wavetest::UnlistedField f(0x5eed0002u);
  NetRandom before;
  WaveUnlisted2* w = wavetest::buildByClassId<WaveUnlisted2>(f, "WaveUnlisted2", &before);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(wavetest::drawsBetween(before, f.h.server->random), 96);
  for (WaveUnlisted2* copy : f.copies(w)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->headerText, 0);
    EXPECT_EQ(copy->titleText, 0);
    EXPECT_EQ(copy->subtitleText, 0);
    EXPECT_FALSE(copy->bKillBonus);
    EXPECT_FALSE(copy->bBoss);
    EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
    EXPECT_FLOAT_EQ(copy->viewAngle, PI / 2.0f);
    EXPECT_EQ(copy->musicTrack, MUSIC_NONE);
  }
  for (GameController* gc : f.controllers())
    EXPECT_EQ(wavetest::roster(gc->enemyLayer), wavetest::roster(f.gc->enemyLayer));

  ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  EXPECT_NEAR(queue->releaseIntervalMin, 0.1, 1e-4);
  EXPECT_NEAR(queue->releaseIntervalMax, 0.1, 1e-4);
  const std::vector<EnemyGroup*> columns = columnsOf(f);
  ASSERT_EQ(columns.size(), 12u);
  for (size_t k = 0; k < columns.size(); ++k) {
    SCOPED_TRACE("column " + std::to_string(k));
    EnemyGroup* column = columns[k];
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(typeid(*column), typeid(EnemyGroup)) << "a plain group";
    MoverSequence* flightSequence = column->getMoverSequence();
    EXPECT_EQ(flightSequence->facingMode, MoverSequence::FACING_HEADING);
    auto* flight = wavetest::moverOf<MoverPath>(flightSequence);
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->bValueIsRate);
    EXPECT_FLOAT_EQ(flight->value, 0.35f);
    EXPECT_EQ(flight->easingStyle, 5);
    EXPECT_EQ(flight->parent.get(), nullptr);
    const auto points = wavetest::pointsOf(flight->path);
    ASSERT_EQ(points.size(), 2u);
    const Vector3 rest = WaveUnlisted2::restOf(int(k), HW, HH);
    const float s = WaveUnlisted2::sideOf(int(k));
    wavetest::expectPoint(points[0].first, Vector3(0.0f, 345.0f, 0.0f), 1e-3f, "above the top centre");
    wavetest::expectPoint(points[0].second, Vector3(0.0f, -150.0f, 0.0f), 1e-3f, "leaving straight down");
    wavetest::expectPoint(points[1].first, rest, 1e-3f, "its place");
    wavetest::expectPoint(points[1].second, Vector3(-s * 200.0f, 0.0f, 0.0f), 1e-3f, "arriving outward");

    const std::vector<Chick*> chicks = childrenOf<Chick>(column);
    ASSERT_EQ(chicks.size(), 8u);
    for (size_t j = 0; j < chicks.size(); ++j) {
      SCOPED_TRACE("chick " + std::to_string(j));
      EXPECT_EQ(chicks[j]->hitPoints, Chick::hitPointsOn(0));
      EXPECT_TRUE(chicks[j]->bPrimary);
      MoverSequence* sequence = chicks[j]->getMoverSequence();
      EXPECT_EQ(sequence->facingMode, MoverSequence::FACING_BANK);
      EXPECT_EQ(sequence->loopMode, 0);
      auto* place = dynamic_cast<MoverFixed*>(sequence->getPrevious());
      ASSERT_NE(place, nullptr);
      wavetest::expectPoint(place->position, WaveUnlisted2::chickPlaceOf(int(j), HH), 1e-3f, "placed");
      EXPECT_EQ(place->parent.get(), nullptr);
      auto* figure = wavetest::moverOf<MoverLissajous>(sequence);
      ASSERT_NE(figure, nullptr);
      EXPECT_FLOAT_EQ(figure->radius, 10.0f);
      EXPECT_FLOAT_EQ(figure->cyclesPerSecond, 0.25f);
      EXPECT_FLOAT_EQ(figure->startPhase, 0.0f);
      EXPECT_LT(figure->lifetime, 0.0) << "never shrinking, never done";
      EXPECT_EQ(figure->parent.get(), column);
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Played by the controller: the columns come out a tenth of a second apart (give or take the
// frame that ends each pause), all twelve within 1.1 s of the first; each leaves heading
// straight down, its column lying across, and after its flight rests at its place turned
// outward (left ones by pi), its chicks circling round their places in its frame, within the
// square of the figure's radius. Then every chick is shot, the wave is won under both seeds and
// the peers agree.
TEST(WaveUnlisted2Peers, ColumnsOutWithinATenthEachRestOutwardAndThePeersAgree) {
  for (uint32_t seed : {0x5eed0002u, 20261231u}) {
    SCOPED_TRACE(seed);
    wavetest::UnlistedField f(seed);
    wavetest::WaveClassAtRow unlisted(wavetest::UNLISTED_ROW, "WaveUnlisted2");
    ASSERT_TRUE(wavetest::playToItsScript(f, wavetest::UNLISTED_ROW, nullptr));
    ASSERT_NE(dynamic_cast<WaveUnlisted2*>(f.gc->getCurrentWave()), nullptr) << "the controller's wave";
    const std::vector<EnemyGroup*> columns = columnsOf(f);
    ASSERT_EQ(columns.size(), 12u);
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    std::vector<double> out(columns.size(), -1.0);
    std::vector<bool> leftDown(columns.size(), false), rested(columns.size(), false);
    // How far the chicks stray from their places in the column's frame, across and along.
    float mostAcross = 0.0f, mostAlong = 0.0f, leastAway = 1e9f;
    for (int frame = 0; frame < int(5.0 / f.h.frameTime); ++frame) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      for (size_t k = 0; k < columns.size(); ++k) {
        EnemyGroup* column = columns[k];
        MoverSequence* sequence = column->getMoverSequence();
        if (out[k] < 0.0 && column->getParent() == queue) {
          out[k] = f.gc->time;
          continue;
        }
        if (out[k] < 0.0) continue;
        const double since = f.gc->time - out[k];
        // Just out: heading down, the column across its way.
        if (!leftDown[k] && since > 0.05 && since < 0.2) {
          EXPECT_NEAR(std::sin(sequence->rotation), -1.0f, 0.01f) << k;
          leftDown[k] = true;
        }
        if (since < 3.0) continue;
        const Vector3 rest = WaveUnlisted2::restOf(int(k), HW, HH);
        if (!rested[k]) {
          wavetest::expectPoint(column->position, rest, 0.5f, "column " + std::to_string(k) + " at rest");
          EXPECT_NEAR(std::cos(sequence->rotation), rest.x < 0.0f ? -1.0f : 1.0f, 1e-3f) << "facing outward " << k;
          rested[k] = true;
        }
        const std::vector<Chick*> chicks = childrenOf<Chick>(column);
        ASSERT_EQ(chicks.size(), 8u);
        for (size_t j = 0; j < chicks.size(); ++j) {
          const Vector3 place = WaveUnlisted2::chickPlaceOf(int(j), HH);
          const Vector3 at = inColumnFrame(chicks[j], column);
          mostAcross = std::max(mostAcross, std::fabs(at.x - place.x));
          mostAlong = std::max(mostAlong, std::fabs(at.y - place.y));
          leastAway = std::min(leastAway, std::hypot(at.x - place.x, at.y - place.y));
        }
      }
    }
    for (size_t k = 0; k < columns.size(); ++k) {
      SCOPED_TRACE(k);
      ASSERT_GE(out[k], 0.0);
      if (k > 0) {
        EXPECT_GE(out[k] - out[k - 1], 0.1 - 1e-6);
        EXPECT_LE(out[k] - out[k - 1], 0.1 + f.h.frameTime + 1e-6);
      }
      EXPECT_TRUE(leftDown[k]);
      EXPECT_TRUE(rested[k]);
    }
    // Eleven pauses of a tenth, 1.1 s; each ends on the first frame past it, the overshoot
    // dropped, so at 100 frames a second a pause may last a frame longer.
    EXPECT_NEAR(11.0 * queue->releaseIntervalMin, 1.1, 1e-5);
    EXPECT_LE(out.back() - out.front(), 11.0 * (queue->releaseIntervalMax + f.h.frameTime) + 1e-6)
        << "all out within 1.1 s and the frames' rounding";
    // The figure fills the square of its radius round the place, through the place itself.
    EXPECT_GT(mostAcross, 9.0f) << "the chicks circle";
    EXPECT_GT(mostAlong, 9.0f);
    EXPECT_LT(mostAcross, 10.5f) << "within the figure's radius";
    EXPECT_LT(mostAlong, 10.5f);
    EXPECT_LT(leastAway, 2.0f);

    EXPECT_EQ(wavetest::killUntilWon(f, 5.0), 96);
    ASSERT_TRUE(f.runToState(GameController::WAVE_WON, int(2.0 / f.h.frameTime)));
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 96);
    for (GameController* gc : f.controllers()) EXPECT_TRUE(childrenOf<Enemy>(gc->enemyLayer).empty());
    f.holdStill();
    f.h.run(8.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

TEST(WaveUnlisted2Messages, OwnMessageIsRegisteredUnderItsIdAndCarriesOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveUnlisted2CreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveUnlisted2"});
  wavetest::expectBaseStart({"WaveUnlisted2"});
}

namespace {

using Unlisted2HostileTest = wavetest::ProbeHostileCallTest<wavetest::Unlisted2Probe>;

}  // namespace

TEST_F(Unlisted2HostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveUnlisted2CreateWaveRPC"});
}
