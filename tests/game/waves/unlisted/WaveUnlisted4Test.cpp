// The block of 32 chickens that no campaign row names, made by its class id on a server and two
// clients: its columns, rows and skin frames; the master anchor with its figure of eight, the
// column anchors on it and the chickens' entries, the same objects under the same ids on every
// peer and the generator drawn only by the chickens' constructions; in play, the chickens
// swooping into their places in the block, which sways round the centre and tilts with the
// master, also while they still fly in; a column shot out leaves its anchor riding on; the wave
// played to its end under two seeds; and its own messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/UnlistedWaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/unlisted/WaveUnlisted4.h"

using wavetest::childrenOf;

namespace wavetest {

using Unlisted4Probe = CountingProbe<WaveUnlisted4, 0x7e575401u>;

}  // namespace wavetest

namespace {

constexpr float PI = 3.14159265f;
constexpr float HH = 300.0f;

// The enemy layer as the script fills it: the master, then per column its anchor and its four
// chickens, top row first.
struct Block {
  EnemyAnchor* master = nullptr;
  std::vector<EnemyAnchor*> columns;
  std::vector<std::vector<Viruvor*>> chickens;
};

bool readBlock(OxaBase* layer, Block& b) {
  const std::vector<OxaBase*> all = childrenOf<OxaBase>(layer);
  EXPECT_EQ(all.size(), 41u);
  if (all.size() != 41u) return false;
  b.master = dynamic_cast<EnemyAnchor*>(all[0]);
  b.columns.assign(8, nullptr);
  b.chickens.assign(8, std::vector<Viruvor*>(4, nullptr));
  bool bOk = b.master != nullptr;
  for (size_t c = 0; c < 8; ++c) {
    b.columns[c] = dynamic_cast<EnemyAnchor*>(all[1 + 5 * c]);
    bOk = bOk && b.columns[c];
    for (size_t r = 0; r < 4; ++r) {
      b.chickens[c][r] = dynamic_cast<Viruvor*>(all[2 + 5 * c + r]);
      bOk = bOk && b.chickens[c][r];
    }
  }
  EXPECT_TRUE(bOk) << "master, then each column's anchor before its chickens";
  return bOk;
}

// Where its movers put a chicken, without its bob.
Vector3 flownTo(Viruvor* chicken) { return chicken->getMoverSequence()->position; }

// Where a point stands in the master's frame: its offset turned back by the master's rotation.
Vector3 inMasterFrame(const Vector3& at, EnemyAnchor* master) {
  const float a = -master->getMoverSequence()->rotation;
  const float dx = at.x - master->position.x, dy = at.y - master->position.y;
  return Vector3(dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a), 0.0f);
}

}  // namespace

// Eight columns from -250 to 250, four rows from 220 down to 20; the skin frames run r + 8c;
// a chicken sets out twice its column's offset further out, 1.15 half heights up plus its row.
TEST(WaveUnlisted4Tables, ColumnsRowsSkinsAndEntries) {
  const float xs[WaveUnlisted4::COLUMNS] = {-250.0f, -178.57f, -107.14f, -35.71f, 35.71f, 107.14f, 178.57f, 250.0f};
  const float ys[WaveUnlisted4::ROWS] = {220.0f, 153.33f, 86.67f, 20.0f};
  const int32_t firstFrames[WaveUnlisted4::COLUMNS] = {0, 8, 16, 24, 32, 40, 48, 56};
  for (int c = 0; c < WaveUnlisted4::COLUMNS; ++c) {
    SCOPED_TRACE(c);
    EXPECT_NEAR(WaveUnlisted4::columnX(c), xs[c], 0.01f);
    for (int r = 0; r < WaveUnlisted4::ROWS; ++r) {
      EXPECT_NEAR(WaveUnlisted4::rowY(r), ys[r], 0.01f) << r;
      EXPECT_EQ(WaveUnlisted4::skinFrameOf(c, r), firstFrames[c] + r) << r;
      const Vector3 start = WaveUnlisted4::entryStartOf(c, r, HH);
      EXPECT_NEAR(start.x, 2.0f * xs[c], 0.02f) << r;
      EXPECT_NEAR(start.y, 345.0f + ys[r], 0.01f) << r;
    }
  }
}

// Built by its class id: no title, the plain zoom; the master anchor with its closed figure of
// eight, a lap in 8 s; each column's anchor fixed on the master, turning with it; each chicken
// of 100 hit points with its skin frame, its eyes on the player, leaning into its flight, on a
// 4 s path relative to its column's anchor from above the top edge into its place. The anchors
// count as no enemy. Two draws per chicken, by their constructions; the peers agree.
TEST(WaveUnlisted4Script, TheBlockOfThirtyTwoAsBuilt) {
  wavetest::UnlistedField f(0x5eed0004u);
  NetRandom before;
  WaveUnlisted4* w = wavetest::buildByClassId<WaveUnlisted4>(f, "WaveUnlisted4", &before);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(wavetest::drawsBetween(before, f.h.server->random), 64);
  for (WaveUnlisted4* copy : f.copies(w)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->headerText, 0);
    EXPECT_EQ(copy->titleText, 0);
    EXPECT_EQ(copy->subtitleText, 0);
    EXPECT_FALSE(copy->bKillBonus);
    EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
    EXPECT_FLOAT_EQ(copy->viewAngle, PI / 2.0f);
  }
  Block b;
  for (GameController* gc : f.controllers())
    EXPECT_EQ(wavetest::roster(gc->enemyLayer), wavetest::roster(f.gc->enemyLayer));
  ASSERT_TRUE(readBlock(f.gc->enemyLayer, b));

  MoverSequence* sway = b.master->getMoverSequence();
  EXPECT_EQ(sway->facingMode, 4);
  EXPECT_EQ(sway->loopMode, 1);
  auto* eight = wavetest::moverOf<MoverPath>(sway);
  ASSERT_NE(eight, nullptr);
  EXPECT_TRUE(eight->bValueIsRate);
  EXPECT_FLOAT_EQ(eight->value, 0.125f);
  EXPECT_TRUE(eight->path.bLooping);
  const auto points = wavetest::pointsOf(eight->path);
  ASSERT_EQ(points.size(), 3u) << "two points and the way back";
  wavetest::expectPoint(points[0].first, Vector3(100.0f, 0.0f, 0.0f), 1e-4f, "right end");
  wavetest::expectPoint(points[0].second, Vector3(0.0f, -100.0f, 0.0f), 1e-4f, "right handle");
  wavetest::expectPoint(points[1].first, Vector3(-100.0f, 0.0f, 0.0f), 1e-4f, "left end");
  wavetest::expectPoint(points[1].second, Vector3(0.0f, -100.0f, 0.0f), 1e-4f, "left handle");
  EXPECT_FALSE(b.master->bPrimary);
  EXPECT_FALSE(b.master->bSecondary);

  for (int c = 0; c < WaveUnlisted4::COLUMNS; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    EnemyAnchor* column = b.columns[size_t(c)];
    EXPECT_FALSE(column->bPrimary);
    EXPECT_FALSE(column->bSecondary);
    MoverSequence* seat = column->getMoverSequence();
    EXPECT_EQ(seat->facingMode, MoverSequence::FACING_HEADING);
    auto* fixed = dynamic_cast<MoverFixed*>(seat->getCurrent() ? seat->getCurrent() : seat->getPrevious());
    ASSERT_NE(fixed, nullptr);
    wavetest::expectPoint(fixed->position, Vector3(WaveUnlisted4::columnX(c), 0.0f, 0.0f), 1e-4f, "on the master");
    EXPECT_EQ(fixed->parent.get(), b.master);
    for (int r = 0; r < WaveUnlisted4::ROWS; ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      Viruvor* chicken = b.chickens[size_t(c)][size_t(r)];
      EXPECT_EQ(chicken->hitPoints, 100);
      EXPECT_TRUE(chicken->bPrimary);
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, WaveUnlisted4::skinFrameOf(c, r));
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      EXPECT_EQ(sequence->facingMode, MoverSequence::FACING_BANK);
      EXPECT_EQ(sequence->loopMode, 0) << "the entry once, then the place";
      auto* entry = wavetest::moverOf<MoverPath>(sequence);
      ASSERT_NE(entry, nullptr);
      EXPECT_TRUE(entry->bValueIsRate);
      EXPECT_FLOAT_EQ(entry->value, 0.25f);
      EXPECT_EQ(entry->parent.get(), column);
      const auto leg = wavetest::pointsOf(entry->path);
      ASSERT_EQ(leg.size(), 2u);
      wavetest::expectPoint(leg[0].first, WaveUnlisted4::entryStartOf(c, r, HH), 1e-3f, "above the top");
      wavetest::expectPoint(leg[0].second, Vector3(0.0f, -300.0f, 0.0f), 1e-4f, "leaving straight down");
      wavetest::expectPoint(leg[1].first, Vector3(0.0f, WaveUnlisted4::rowY(r), 0.0f), 1e-3f, "its place");
      wavetest::expectPoint(leg[1].second, Vector3(0.0f, 300.0f, 0.0f), 1e-4f, "rising into it");
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Played by the controller: every chicken starts beyond the top edge and, from 4 s on, holds
// its place (x_c, y_r) in the master's frame; while it flies in it already sways, its path
// being relative to its column's anchor. The master runs its figure of eight, 200 wide and
// about 58 high round the centre, back at its start every 8 s, and tilts by up to 0.0625; the
// column anchors take its rotation. A column shot out leaves its anchor riding along and the
// others in their places. Then every chicken is shot, the wave is won under both seeds and the
// peers agree.
TEST(WaveUnlisted4Peers, TheBlockSwaysAndTiltsWithTheChickensInPlaceAndThePeersAgree) {
  for (uint32_t seed : {0x5eed0004u, 20261231u}) {
    SCOPED_TRACE(seed);
    wavetest::UnlistedField f(seed);
    wavetest::WaveClassAtRow unlisted(wavetest::UNLISTED_ROW, "WaveUnlisted4");
    ASSERT_TRUE(wavetest::playToItsScript(f, wavetest::UNLISTED_ROW, nullptr));
    ASSERT_NE(dynamic_cast<WaveUnlisted4*>(f.gc->getCurrentWave()), nullptr) << "the controller's wave";
    Block b;
    ASSERT_TRUE(readBlock(f.gc->enemyLayer, b));
    const double start = f.gc->time;
    float mostTilt = 0.0f, left = 0.0f, right = 0.0f, low = 0.0f, high = 0.0f;
    int placeChecks = 0;
    std::vector<double> atStart;
    bool bSwayedInFlight = false;
    std::vector<std::vector<MoverPath*>> entries(8, std::vector<MoverPath*>(4, nullptr));
    for (size_t c = 0; c < 8; ++c)
      for (size_t r = 0; r < 4; ++r) {
        entries[c][r] = wavetest::moverOf<MoverPath>(b.chickens[c][r]->getMoverSequence());
        ASSERT_NE(entries[c][r], nullptr);
      }
    for (int frame = 0; frame < int(17.0 / f.h.frameTime); ++frame) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      const double t = f.gc->time - start;
      MoverSequence* sway = b.master->getMoverSequence();
      const Vector3 m = b.master->position;
      if (frame == 0) {
        for (const auto& column : b.chickens)
          for (Viruvor* chicken : column) EXPECT_GT(chicken->position.y, HH) << "beyond the top edge";
      }
      left = std::min(left, m.x);
      right = std::max(right, m.x);
      low = std::min(low, m.y);
      high = std::max(high, m.y);
      mostTilt = std::max(mostTilt, std::fabs(sway->rotation));
      if (frame > 0 && std::hypot(m.x - 100.0f, m.y) < 1.5f && (atStart.empty() || t - atStart.back() > 1.0))
        atStart.push_back(t);
      for (EnemyAnchor* column : b.columns)
        EXPECT_NEAR(column->getMoverSequence()->rotation, sway->rotation, 1e-5f) << "the columns turn with the master";
      // In flight, a chicken stands where its entry's pose puts it in its column's frame,
      // however far the master has swayed.
      if (t > 0.2 && t < 3.8) {
        for (int c = 0; c < WaveUnlisted4::COLUMNS; ++c) {
          EnemyAnchor* column = b.columns[size_t(c)];
          const float a = column->getMoverSequence()->rotation;
          for (int r = 0; r < WaveUnlisted4::ROWS; ++r) {
            const Vector3 local = entries[size_t(c)][size_t(r)]->position;
            const Vector3 want(column->position.x + local.x * std::cos(a) - local.y * std::sin(a),
                               column->position.y + local.x * std::sin(a) + local.y * std::cos(a), 0.0f);
            wavetest::expectPoint(flownTo(b.chickens[size_t(c)][size_t(r)]), want, 0.5f, "in flight");
          }
        }
        bSwayedInFlight = bSwayedInFlight || std::fabs(m.x - 100.0f) > 20.0f;
      }
      if (t < 4.1) continue;
      for (int c = 0; c < WaveUnlisted4::COLUMNS; ++c) {
        const Vector3 seat = inMasterFrame(b.columns[size_t(c)]->position, b.master);
        wavetest::expectPoint(seat, Vector3(WaveUnlisted4::columnX(c), 0.0f, 0.0f), 0.5f,
                              "anchor " + std::to_string(c));
        for (int r = 0; r < WaveUnlisted4::ROWS; ++r) {
          const Vector3 at = inMasterFrame(flownTo(b.chickens[size_t(c)][size_t(r)]), b.master);
          wavetest::expectPoint(at, Vector3(WaveUnlisted4::columnX(c), WaveUnlisted4::rowY(r), 0.0f), 0.5f,
                                "chicken " + std::to_string(c) + "/" + std::to_string(r));
          ++placeChecks;
        }
      }
    }
    EXPECT_GT(placeChecks, 32 * 1000);
    EXPECT_NEAR(left, -100.0f, 1.0f);
    EXPECT_NEAR(right, 100.0f, 1.0f);
    EXPECT_NEAR(high - low, 58.0f, 4.0f) << "about 58 high";
    EXPECT_NEAR(high + low, 0.0f, 1.0f) << "round the centre";
    EXPECT_GT(mostTilt, 0.05f) << "it tilts";
    EXPECT_LE(mostTilt, 0.0625f + 1e-4f) << "by a sixteenth at most";
    ASSERT_GE(atStart.size(), 2u);
    for (size_t i = 1; i < atStart.size(); ++i) EXPECT_NEAR(atStart[i] - atStart[i - 1], 8.0, 0.1) << "a lap in 8 s";
    EXPECT_TRUE(bSwayedInFlight) << "the master moves while the chickens fly in";

    // Column 3 shot out: its anchor rides on, the rest keep their places.
    f.h.asServer([&] {
      for (Viruvor* chicken : b.chickens[3]) Enemy::die(chicken, nullptr);
    });
    f.h.run(2.0);
    ASSERT_EQ(f.h.server->findObject(uint32_t(b.columns[3]->objectUID)), b.columns[3]);
    wavetest::expectPoint(inMasterFrame(b.columns[3]->position, b.master),
                          Vector3(WaveUnlisted4::columnX(3), 0.0f, 0.0f), 0.5f, "the emptied column's anchor");
    for (int c : {2, 4})
      for (int r = 0; r < WaveUnlisted4::ROWS; ++r)
        wavetest::expectPoint(inMasterFrame(flownTo(b.chickens[size_t(c)][size_t(r)]), b.master),
                              Vector3(WaveUnlisted4::columnX(c), WaveUnlisted4::rowY(r), 0.0f), 1.0f, "a neighbour");
    EXPECT_EQ(f.gc->state, GameController::PLAYING);

    EXPECT_EQ(wavetest::killUntilWon(f, 5.0), 28);
    ASSERT_TRUE(f.runToState(GameController::WAVE_WON, int(2.0 / f.h.frameTime)));
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, 32);
    for (GameController* gc : f.controllers())
      EXPECT_TRUE(childrenOf<OxaBase>(gc->enemyLayer).empty()) << "anchors too";
    f.holdStill();
    f.h.run(8.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

TEST(WaveUnlisted4Messages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveUnlisted4StartWaveRPC", "WaveUnlisted4CreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveUnlisted4"});
}

namespace {

using Unlisted4HostileTest = wavetest::ProbeHostileCallTest<wavetest::Unlisted4Probe>;

}  // namespace

TEST_F(Unlisted4HostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveUnlisted4StartWaveRPC", "WaveUnlisted4CreateWaveRPC"});
}
