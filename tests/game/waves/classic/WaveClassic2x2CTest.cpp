// Wave 82 on a server and two clients: the start's zoom of 1.5; the chessboard of cells (their
// centres scaled by the field, their squares in fixed units, chickens clockwise on wide ones
// and chicks the other way on narrow ones, frames j + 8i); all 128 made column by column with
// their entry and their eight dance movers and in play at once; each dancer a corner a second
// round its square, gaps left unfilled; the wave won once all are shot; and forged start and
// script calls refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/waves/classic/WaveClassic2x2C.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {
constexpr int32_t WAVE = 82;
constexpr float HW = 600.0f, HH = 450.0f;
}  // namespace

// Cells by their column and row on the zoomed field: the centre, chicks or chickens, the way
// round, the half diagonal and the frame; then each corner a dancer holds step by step, as an
// angle from the centre, in quarter turns from the upper left.
TEST(WaveClassic2x2CGrid, CellsTurnsRadiiFramesAndCorners) {
  const struct {
    int i, j;
    float x, y;
    bool bChicks;
    int turn;
    float r;
    int32_t frame;
  } cases[] = {{0, 0, -480.0f, 315.0f, false, -1, 65.0f, 0},   {1, 0, -342.857f, 315.0f, true, 1, 35.0f, 8},
               {0, 1, -480.0f, 165.0f, true, 1, 35.0f, 1},     {3, 2, -68.571f, 15.0f, true, 1, 35.0f, 26},
               {4, 2, 68.571f, 15.0f, false, -1, 65.0f, 34},   {7, 3, 480.0f, -135.0f, false, -1, 65.0f, 59},
               {7, 0, 480.0f, 315.0f, true, 1, 35.0f, 56}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j));
    const Vector3 centre = WaveClassic2x2C::centreOf(c.i, c.j, HW, HH);
    EXPECT_NEAR(centre.x, c.x, 1e-3f);
    EXPECT_NEAR(centre.y, c.y, 1e-3f);
    EXPECT_EQ(WaveClassic2x2C::isChickCell(c.i, c.j), c.bChicks);
    EXPECT_EQ(WaveClassic2x2C::turnOf(c.i, c.j), c.turn);
    EXPECT_FLOAT_EQ(WaveClassic2x2C::radiusOf(c.i, c.j), c.r);
    EXPECT_EQ(WaveClassic2x2C::skinFrameOf(c.i, c.j), c.frame);
    const Vector3 start = WaveClassic2x2C::entryStart(centre, HH);
    EXPECT_NEAR(start.x, 2.0f * c.x, 2e-3f);
    EXPECT_FLOAT_EQ(start.y, 517.5f);
    for (int k = 0; k < 4; ++k) {
      for (int m = 0; m < 4; ++m) {
        // Upper left is quarter 0; the chickens step to the upper right, the chicks to the
        // lower left.
        const int quarter = ((k + m * c.turn) % 4 + 4) % 4;
        const float a = 3.0f * 3.14159265f / 4.0f + float(quarter) * 1.5707963f;
        const Vector3 corner = WaveClassic2x2C::cornerOf(c.i, c.j, k, m);
        EXPECT_NEAR(corner.x, c.r * std::cos(a), 1e-3f) << "dancer " << k << " step " << m;
        EXPECT_NEAR(corner.y, c.r * std::sin(a), 1e-3f) << "dancer " << k << " step " << m;
      }
    }
  }
  // Cell (0, 0)'s first dancer: upper left, then upper right, clockwise.
  const Vector3 first = WaveClassic2x2C::cornerOf(0, 0, 0, 0), next = WaveClassic2x2C::cornerOf(0, 0, 0, 1);
  EXPECT_LT(first.x, 0.0f);
  EXPECT_GT(next.x, 0.0f);
  EXPECT_GT(next.y, 0.0f);
  // Neighbouring squares never overlap: 1.6 half widths over 7 columns, 150 between rows.
  EXPECT_NEAR(WaveClassic2x2C::centreOf(1, 0, HW, HH).x - WaveClassic2x2C::centreOf(0, 0, HW, HH).x, 137.143f, 1e-3f);
  EXPECT_NEAR(WaveClassic2x2C::centreOf(0, 0, HW, HH).y - WaveClassic2x2C::centreOf(0, 1, HW, HH).y, 150.0f, 1e-3f);
}

// From the table on every peer: the title alone, no clean sweep, the zoom 1.5 the start left
// and the controller took, so the field is 1200 by 900; 128 enemies in the enemy layer column
// by column, rows and corners in order: four chickens of 900 (stripes, frame j + 8i, eyes on
// the player) in even cells, four chicks of 450 in odd ones; each banking, looping all but its
// entry, the entry from (2X, 517.5) straight down and up into the centre, half of it a second
// for 1.5 s; then four steps to its corners, eased in 0.5 s, and four holds of 0.5 s. Only the
// constructions draw.
TEST(WaveClassic2x2CScript, OneHundredTwentyEightDancersAtZoomOneAndAHalf) {
  WaveField f(2);
  ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, WAVE, 0.0f, 64 * 2 + 64 * 1));
  for (WaveClassic2x2C* w : wavetest::wavesOnEveryPeer<WaveClassic2x2C>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->titleText, tid::WAVECLASSIC2X2C);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.5f);
  }
  for (GameController* gc : f.controllers()) {
    EXPECT_FLOAT_EQ(gc->zoom, 1.5f);
    const EdgeRect field = gc->getPlayfieldBounds();
    EXPECT_FLOAT_EQ(field.right, HW);
    EXPECT_FLOAT_EQ(field.top, HH);
  }
  const std::vector<OxaBase*> all = childrenOf<OxaBase>(f.gc->enemyLayer);
  ASSERT_EQ(all.size(), 128u);
  int chickens = 0, chicks = 0;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) {
      const Vector3 centre = WaveClassic2x2C::centreOf(i, j, HW, HH);
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j) + " dancer " + std::to_string(k));
        auto* e = dynamic_cast<Enemy*>(all[size_t(16 * i + 4 * j + k)]);
        ASSERT_NE(e, nullptr);
        if (WaveClassic2x2C::isChickCell(i, j)) {
          ASSERT_EQ(e->getRuntimeClass(), Chick::staticRuntimeClass());
          EXPECT_EQ(e->hitPoints, 450);
          ++chicks;
        } else {
          ASSERT_EQ(e->getRuntimeClass(), Viruvor::staticRuntimeClass());
          auto* chicken = static_cast<Viruvor*>(e);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, j + 8 * i);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          EXPECT_EQ(e->hitPoints, 900);
          ++chickens;
        }
        EXPECT_TRUE(e->bPrimary);
        EXPECT_FALSE(e->bIntangible) << "no queue: all in play at once";
        MoverSequence* s = e->getMoverSequence();
        EXPECT_EQ(s->facingMode, 1);
        EXPECT_EQ(s->loopMode, 2) << "the entry still to retire";
        std::vector<Mover*> movers = childrenOf<Mover>(s);
        ASSERT_EQ(movers.size(), 9u);
        auto* entry = dynamic_cast<MoverPath*>(movers[0]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, s->getCurrent());
        EXPECT_EQ(entry->parent.get(), nullptr);
        EXPECT_FLOAT_EQ(entry->value, 0.5f);
        EXPECT_TRUE(entry->bValueIsRate);
        EXPECT_EQ(entry->lifetime, 1.5);
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 2u);
        wavetest::expectPoint(points[0].first, {2.0f * centre.x, 517.5f, 0.0f}, 2e-3f, "start");
        wavetest::expectPoint(points[0].second, {0.0f, -100.0f, 0.0f}, 1e-4f, "straight down");
        wavetest::expectPoint(points[1].first, centre, 1e-3f, "centre");
        wavetest::expectPoint(points[1].second, {0.0f, 100.0f, 0.0f}, 1e-4f, "up into it");
        for (int m = 0; m < 4; ++m) {
          SCOPED_TRACE("step " + std::to_string(m));
          auto* step = dynamic_cast<MoverFixed*>(movers[size_t(1 + 2 * m)]);
          ASSERT_NE(step, nullptr);
          const Vector3 corner = WaveClassic2x2C::cornerOf(i, j, k, m);
          EXPECT_FLOAT_EQ(step->position.x, centre.x + corner.x);
          EXPECT_FLOAT_EQ(step->position.y, centre.y + corner.y);
          EXPECT_FLOAT_EQ(step->rotation, 1.5707964f);
          EXPECT_EQ(step->parent.get(), nullptr);
          EXPECT_EQ(step->blendStyle, 6);
          EXPECT_FLOAT_EQ(step->blendRate, 2.0f);
          EXPECT_EQ(step->lifetime, 0.5);
          auto* hold = dynamic_cast<MoverWait*>(movers[size_t(2 + 2 * m)]);
          ASSERT_NE(hold, nullptr);
          EXPECT_EQ(hold->lifetime, 0.5);
        }
      }
    }
  }
  EXPECT_EQ(chickens, 64);
  EXPECT_EQ(chicks, 64);
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 128u);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

namespace {
struct Rest {
  double t;
  Vector3 at;
};
}  // namespace

// Left alone, every dancer comes to its first corner 2 s after the script and then rests on
// the next corner of its square a second later, round the square in 4 s, chickens clockwise
// and chicks counter-clockwise. Three dancers of cell (2, 1) shot, the fourth dances on
// the same corners; nobody fills the gap. All shot, the wave is won.
TEST(WaveClassic2x2CScript, EveryDancerTakesACornerASecond) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playToItsScript(f, WAVE, nullptr));
  const double script = f.gc->time;
  ASSERT_TRUE(f.runToState(GameController::PLAYING, 100));
  const std::vector<Enemy*> dancers = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(dancers.size(), 128u);
  auto watch = [&](double seconds, const std::vector<size_t>& who) {
    std::vector<std::vector<Rest>> rests(128);
    std::vector<Mover*> last(128, nullptr);
    for (int n = 0; n < int(seconds / f.h.frameTime); ++n) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      for (size_t d : who) {
        MoverSequence* s = dancers[d]->getMoverSequence();
        Mover* current = s->getCurrent();
        if (current != last[d] && dynamic_cast<MoverWait*>(current)) rests[d].push_back({f.gc->time, s->position});
        last[d] = current;
      }
    }
    return rests;
  };
  std::vector<size_t> everyone;
  for (size_t d = 0; d < 128; ++d) everyone.push_back(d);
  const std::vector<std::vector<Rest>> rests = watch(10.0, everyone);
  for (size_t d = 0; d < 128; ++d) {
    const int i = int(d) / 16, j = int(d) / 4 % 4, k = int(d) % 4;
    SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j) + " dancer " + std::to_string(k));
    const Vector3 centre = WaveClassic2x2C::centreOf(i, j, HW, HH);
    ASSERT_GE(rests[d].size(), 8u);
    EXPECT_NEAR(rests[d][0].t - script, 2.0, 0.1) << "on its first corner";
    for (size_t r = 0; r < rests[d].size(); ++r) {
      const Vector3 corner = WaveClassic2x2C::cornerOf(i, j, k, int(r % 4));
      wavetest::expectPoint(rests[d][r].at, centre + corner, 0.5f, "rest " + std::to_string(r));
      if (r >= 1) {
        EXPECT_NEAR(rests[d][r].t - rests[d][r - 1].t, 1.0, f.h.frameTime + 1e-6) << "a corner a second";
      }
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  // Cell (2, 1) is odd: chicks, 16 * 2 + 4 * 1 = 36 to 39.
  f.h.asServer([&] {
    for (size_t d = 36; d < 39; ++d) Enemy::die(dancers[d], nullptr);
  });
  f.h.frames(1);
  const std::vector<std::vector<Rest>> after = watch(5.0, {39});
  ASSERT_GE(after[39].size(), 4u);
  const Vector3 centre = WaveClassic2x2C::centreOf(2, 1, HW, HH);
  int onFirstCorner = 0;
  for (const Rest& r : after[39]) {
    bool bOnACorner = false;
    for (int m = 0; m < 4; ++m) {
      const Vector3 c = centre + WaveClassic2x2C::cornerOf(2, 1, 3, m);
      bOnACorner = bOnACorner || (std::fabs(r.at.x - c.x) < 0.5f && std::fabs(r.at.y - c.y) < 0.5f);
    }
    EXPECT_TRUE(bOnACorner) << "its own corners still";
    const Vector3 first = centre + WaveClassic2x2C::cornerOf(2, 1, 3, 0);
    if (std::fabs(r.at.x - first.x) < 0.5f && std::fabs(r.at.y - first.y) < 0.5f) ++onFirstCorner;
  }
  EXPECT_GE(onFirstCorner, 1);
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 125u);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  EXPECT_EQ(wavetest::killUntilWon(f, 30.0), 125);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 128);
}

namespace wavetest {

using SquareDanceCProbe = CountingProbe<WaveClassic2x2C, 0x7e57c182u>;

}  // namespace wavetest

namespace {

using SquareDanceCHostileTest = wavetest::ProbeHostileCallTest<wavetest::SquareDanceCProbe>;

}  // namespace

TEST(WaveClassic2x2CMessages, OwnStartAndScriptMessagesAreRegistered) {
  wavetest::expectOwnLifecycleMessages({"WaveClassic2x2CStartWaveRPC", "WaveClassic2x2CCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveClassic2x2C"});
}

// A start or script a client sends, or one to no target or to an object of another class, is
// dropped with one warning; the honest ones from the server run on the client.
TEST_F(SquareDanceCHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveClassic2x2CStartWaveRPC", "WaveClassic2x2CCreateWaveRPC"});
}
