// Wave 43 on a server and two clients: the grid of eight columns by four rows measured on the
// visible field, each place holding a pair, an egg shell with a chick inside and a chicken,
// made place by place column by column; both come down from above the top edge into the place
// and dance its square on opposite corners, a corner a second; a broken shell drops its one
// coin and frees its chick, which draws its first curve then; and the wave won once every
// chicken, shell and chick is shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/waves/classic/WaveClassic2x2B.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

// The places on the logical field (800 x 600, from x = -320 to 320 and y = 0 to 240) and on a
// field of 640 x 480 (from -256 to 256, 0 to 192); the turn, the chicken's frame and the
// corners: the shell's from the upper left, the chicken's from the lower right, round the same
// way (clockwise where column and row add up to an even number).
TEST(WaveClassic2x2BGrid, PlacesTurnsFramesAndCornersOnTheVisibleField) {
  const float d = 25.0f / std::sqrt(2.0f);
  const struct {
    float w, h;
    int i, j;
    float x, y;
    int side;
    int32_t frame;
  } cases[] = {
      {800, 600, 0, 0, -320.0f, 240.0f, -1, 20}, {800, 600, 7, 3, 320.0f, 0.0f, -1, 30},
      {800, 600, 0, 1, -320.0f, 160.0f, 1, 21},  {800, 600, 3, 2, -45.714f, 80.0f, 1, 25},
      {800, 600, 4, 0, 45.714f, 240.0f, -1, 24}, {640, 480, 0, 0, -256.0f, 192.0f, -1, 20},
      {640, 480, 1, 3, -182.857f, 0.0f, -1, 24}, {640, 480, 6, 1, 182.857f, 128.0f, 1, 27},
      {640, 480, 2, 2, -109.714f, 64.0f, -1, 24}, {1200, 900, 7, 0, 480.0f, 360.0f, 1, 27},
  };
  // Upper left, then upper right (clockwise) or lower left (counter-clockwise), and on.
  const float cw[4][2] = {{-d, d}, {d, d}, {d, -d}, {-d, -d}};
  const float ccw[4][2] = {{-d, d}, {-d, -d}, {d, -d}, {d, d}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + " " + std::to_string(c.i) + "," + std::to_string(c.j));
    const Vector3 place = WaveClassic2x2B::placeOf(c.i, c.j, c.w, c.h);
    EXPECT_NEAR(place.x, c.x, 1e-3f);
    EXPECT_NEAR(place.y, c.y, 1e-3f);
    EXPECT_EQ(WaveClassic2x2B::sideOf(c.i, c.j), c.side);
    EXPECT_EQ(WaveClassic2x2B::skinFrameOf(c.i, c.j), c.frame);
    const Vector3 start = WaveClassic2x2B::entryStart(place, c.h);
    EXPECT_NEAR(start.x, 2.0f * c.x, 1e-3f);
    EXPECT_NEAR(start.y, 0.575f * c.h, 1e-3f) << "0.15 of the half height above the top";
    for (int m = 0; m < 4; ++m) {
      const float* want = c.side < 0 ? cw[m] : ccw[m];
      const Vector3 shell = WaveClassic2x2B::cornerOf(c.i, c.j, 0, m, c.w, c.h);
      const Vector3 chicken = WaveClassic2x2B::cornerOf(c.i, c.j, 1, m, c.w, c.h);
      EXPECT_NEAR(shell.x - place.x, want[0], 1e-3f) << "corner " << m;
      EXPECT_NEAR(shell.y - place.y, want[1], 1e-3f) << "corner " << m;
      EXPECT_NEAR(chicken.x - place.x, -want[0], 1e-3f) << "opposite, corner " << m;
      EXPECT_NEAR(chicken.y - place.y, -want[1], 1e-3f) << "opposite, corner " << m;
    }
  }
}

// As the script leaves every peer: 64 dancers in the enemy layer, per place (column by column,
// each from its top row) the shell and then the chicken: the shell of 1,300 hit points at half
// size, always dropping a coin and never a floating one, holding out of the tree an intangible
// chick of 250 that will fly random curves; the chicken of 500 with its frame, eyes on the
// player, banking. Each with its nine movers: the entry from twice the place's x above the
// top, the whole curve a second for half a second, then four steps and holds of half a second.
// The script draws the shell's one, the chick's shared phase and the chicken's two.
TEST(WaveClassic2x2BScript, SixtyFourDancersPlaceByPlace) {
  WaveField f(2);
  ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, 43, 0.0f, 32 * (1 + 1 + 2)));
  for (WaveClassic2x2B* w : wavetest::wavesOnEveryPeer<WaveClassic2x2B>(f)) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText, tid::WAVECLASSIC2X2B);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_FALSE(w->bKillBonus);
    EXPECT_FLOAT_EQ(w->zoom, 1.0f);
  }
  const std::vector<Enemy*> all = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(all.size(), 64u);
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j) + " dancer " + std::to_string(k));
        Enemy* dancer = all[size_t(8 * i + 2 * j + k)];
        MoverSequence* sequence = dancer->getMoverSequence();
        if (k == 0) {
          ASSERT_EQ(dancer->getRuntimeClass(), EggShellAlt::staticRuntimeClass());
          auto* shell = static_cast<EggShellAlt*>(dancer);
          EXPECT_EQ(shell->hitPoints, 1300);
          EXPECT_FLOAT_EQ(shell->scale.x, 0.5f);
          EXPECT_EQ(shell->coinKind, 0);
          EXPECT_EQ(shell->dropChance[EggShellAlt::DROP_COIN], 1.0f);
          EXPECT_EQ(sequence->facingMode, MoverSequence::FACING_HEADING);
          auto* chick = dynamic_cast<Chick*>(shell->getContents());
          ASSERT_NE(chick, nullptr);
          EXPECT_EQ(chick->getParent(), nullptr);
          EXPECT_TRUE(chick->bIntangible);
          EXPECT_EQ(chick->hitPoints, 250);
          MoverSequence* freed = chick->getMoverSequence();
          EXPECT_EQ(freed->facingMode, 1);
          EXPECT_EQ(freed->loopMode, MoverSequence::LOOP_AFTER_START);
          auto* roam = wavetest::moverOf<MoverRandomCurve>(freed);
          ASSERT_NE(roam, nullptr);
          EXPECT_FLOAT_EQ(roam->value, 100.0f);
          EXPECT_FALSE(roam->bValueIsRate);
          EXPECT_FLOAT_EQ(roam->x1, -0.8f);
          EXPECT_FLOAT_EQ(roam->y1, 0.8f);
          EXPECT_FLOAT_EQ(roam->x2, 0.8f);
          EXPECT_FLOAT_EQ(roam->y2, -0.5f);
          EXPECT_FLOAT_EQ(roam->tangentLength, 200.0f);
        } else {
          ASSERT_EQ(dancer->getRuntimeClass(), Viruvor::staticRuntimeClass());
          auto* chicken = static_cast<Viruvor*>(dancer);
          EXPECT_EQ(chicken->hitPoints, 500);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, i + j + 20);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
          EXPECT_EQ(sequence->facingMode, 1);
        }
        EXPECT_EQ(sequence->loopMode, MoverSequence::LOOP_AFTER_START);
        auto* entry = dynamic_cast<MoverPath*>(sequence->getCurrent());
        ASSERT_NE(entry, nullptr) << "the entry plays first";
        EXPECT_TRUE(entry->bValueIsRate);
        EXPECT_FLOAT_EQ(entry->value, 1.0f);
        EXPECT_EQ(entry->lifetime, 0.5);
        const Vector3 place = WaveClassic2x2B::placeOf(i, j, 800.0f, 600.0f);
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].first.x, 2.0f * place.x, 1e-3f);
        EXPECT_NEAR(points[0].first.y, 345.0f, 1e-3f);
        EXPECT_EQ(points[0].second.y, -100.0f) << "down from above";
        EXPECT_NEAR(points[1].first.x, place.x, 1e-3f);
        EXPECT_NEAR(points[1].first.y, place.y, 1e-3f);
        EXPECT_EQ(points[1].second.y, 100.0f) << "up into the place";
        std::vector<Mover*> dance = childrenOf<Mover>(sequence);
        ASSERT_EQ(dance.size(), 9u);
        for (int m = 0; m < 4; ++m) {
          SCOPED_TRACE("corner " + std::to_string(m));
          auto* step = dynamic_cast<MoverFixed*>(dance[size_t(1 + 2 * m)]);
          ASSERT_NE(step, nullptr);
          const Vector3 corner = WaveClassic2x2B::cornerOf(i, j, k, m, 800.0f, 600.0f);
          EXPECT_FLOAT_EQ(step->position.x, corner.x);
          EXPECT_FLOAT_EQ(step->position.y, corner.y);
          EXPECT_FLOAT_EQ(step->rotation, 1.5707964f);
          EXPECT_EQ(step->blendStyle, 6);
          EXPECT_FLOAT_EQ(step->blendRate, 2.0f);
          EXPECT_EQ(step->lifetime, 0.5);
          auto* hold = dynamic_cast<MoverWait*>(dance[size_t(2 + 2 * m)]);
          ASSERT_NE(hold, nullptr);
          EXPECT_EQ(hold->lifetime, 0.5);
        }
      }
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Left alone: each pair is in its place a second after the script, then both dancers rest on
// their corners, a corner a second, on opposite corners of the square. A shell shot apart
// drops one coin and frees its chick where it burst, the chick's first curve drawing its two
// numbers then, after the coin's throw; the wave holds until the last chicken, shell and chick is shot, the peers
// alike throughout.
TEST(WaveClassic2x2BPlay, PairsDanceOppositeCornersAndShellsFreeTheirChicks) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 43));
  const std::vector<Enemy*> dancers = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(dancers.size(), 64u);
  struct Rest {
    double t;
    Vector3 at;
  };
  std::vector<std::vector<Rest>> rests(64);
  std::vector<Mover*> last(64, nullptr);
  const double start = f.gc->time;
  for (int frame = 0; frame < int(9.0 / f.h.frameTime); ++frame) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    for (size_t n = 0; n < 64; ++n) {
      MoverSequence* s = dancers[n]->getMoverSequence();
      Mover* current = s->getCurrent();
      if (current != last[n] && dynamic_cast<MoverWait*>(current)) rests[n].push_back({f.gc->time, s->position});
      last[n] = current;
    }
  }
  for (size_t n = 0; n < 64; ++n) {
    const int i = int(n) / 8, j = int(n) % 8 / 2, k = int(n) % 2;
    SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j) + " dancer " + std::to_string(k));
    ASSERT_GE(rests[n].size(), 8u);
    EXPECT_NEAR(rests[n][0].t - start, 1.0, 0.15) << "in its place a second in";
    for (size_t r = 0; r < rests[n].size(); ++r) {
      const Vector3 corner = WaveClassic2x2B::cornerOf(i, j, k, int(r % 4), 800.0f, 600.0f);
      EXPECT_NEAR(rests[n][r].at.x, corner.x, 0.5f) << "rest " << r;
      EXPECT_NEAR(rests[n][r].at.y, corner.y, 0.5f) << "rest " << r;
      if (r >= 1) {
        EXPECT_NEAR(rests[n][r].t - rests[n][r - 1].t, 1.0, f.h.frameTime + 1e-6) << "rest " << r;
      }
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  auto* shell = dynamic_cast<EggShellAlt*>(dancers[0]);
  ASSERT_NE(shell, nullptr);
  auto* chick = dynamic_cast<Chick*>(shell->getContents());
  ASSERT_NE(chick, nullptr);
  const Vector3 burst = shell->position;
  const size_t coinsBefore = childrenOf<CollectibleCoin>(f.gc->collectibleLayer).size();
  const NetRandom beforeBreak = f.h.server->random;
  f.h.asServer([&] { Enemy::die(shell, nullptr); });
  f.h.frames(3);
  EXPECT_EQ(chick->getParent(), f.gc->enemyLayer) << "in play";
  EXPECT_FALSE(chick->bIntangible);
  auto* roam = dynamic_cast<MoverRandomCurve*>(chick->getMoverSequence()->getCurrent());
  ASSERT_NE(roam, nullptr);
  const auto points = wavetest::pointsOf(roam->path);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].first.x, burst.x, 1.0f) << "from where the shell burst";
  EXPECT_NEAR(points[0].first.y, burst.y, 1.0f);
  NetRandom replay = beforeBreak;
  // The coin is thrown as the shell dies (its angle and speed), then the chick begins its curve.
  replay.next(), replay.next();
  const float ty = (-0.5f + wavetest::drawF(replay, 1.3f)) * 300.0f;
  const float tx = (-0.8f + wavetest::drawF(replay, 1.6f)) * 400.0f;
  EXPECT_TRUE(replay == f.h.server->random) << "the coin's two draws and the curve's two, no more";
  EXPECT_NEAR(points[1].first.x, tx, 0.01f);
  EXPECT_NEAR(points[1].first.y, ty, 0.01f);
  EXPECT_EQ(childrenOf<CollectibleCoin>(f.gc->collectibleLayer).size(), coinsBefore + 1) << "one coin";
  EXPECT_EQ(childrenOf<CollectibleFloatingCoin>(f.gc->collectibleLayer).size(), 0u) << "no floating coin";
  f.h.run(2.0);
  EXPECT_EQ(f.gc->state, GameController::PLAYING);
  EXPECT_EQ(wavetest::killUntilWon(f, 5.0), 63 + 32) << "the dancers left, the first chick and the 31 freed after it";
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 96) << "32 shells, 32 chickens and their 32 chicks";
  wavetest::letCoinsDriftOut(f, 20.0);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
