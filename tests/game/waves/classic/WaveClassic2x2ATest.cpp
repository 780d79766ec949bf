// Wave 16 on a server and two clients: thirty-two chickens made column by column, each with
// its entry curve from its own edge and its square dance of eight movers; the checkerboard of
// places, sides, frames and corners; the dance itself, a corner a second and round in four,
// clockwise for those from the left; and the wave won only once the last dancer is shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/waves/classic/WaveClassic2x2A.h"
#include "platform/input/DirectInputKeys.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

// The checkerboard place by place: its fixed place, its side, its body frame and its four
// corners in dance order (25 units from the place along the diagonals, from the upper left
// clockwise for side -1 and counter-clockwise for side +1).
TEST(WaveClassic2x2AGrid, PlacesSidesFramesAndCorners) {
  const float d = 25.0f / std::sqrt(2.0f);
  const struct {
    int i, j;
    float x, y;
    int side;
    int32_t frame;
  } cases[] = {
      {0, 0, -250.0f, 220.0f, -1, 8},       {0, 1, -250.0f, 153.333f, 1, 16},   {7, 0, 250.0f, 220.0f, 1, 23},
      {7, 3, 250.0f, 20.0f, -1, 15},        {1, 0, -178.571f, 220.0f, 1, 17},   {3, 2, -35.714f, 86.667f, 1, 19},
      {4, 2, 35.714f, 86.667f, -1, 12},     {5, 3, 107.143f, 20.0f, -1, 13},    {6, 1, 178.571f, 153.333f, 1, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j));
    const Vector3 place = WaveClassic2x2A::placeOf(c.i, c.j);
    EXPECT_NEAR(place.x, c.x, 1e-3f);
    EXPECT_NEAR(place.y, c.y, 1e-3f);
    EXPECT_EQ(WaveClassic2x2A::sideOf(c.i, c.j), c.side);
    EXPECT_EQ(WaveClassic2x2A::skinFrameOf(c.i, c.j), c.frame);
    // Upper left, then upper right (clockwise) or lower left (counter-clockwise), and on.
    const float cw[4][2] = {{-d, d}, {d, d}, {d, -d}, {-d, -d}};
    const float ccw[4][2] = {{-d, d}, {-d, -d}, {d, -d}, {d, d}};
    for (int k = 0; k < 4; ++k) {
      const Vector3 corner = WaveClassic2x2A::cornerOf(c.i, c.j, k);
      const float* want = c.side < 0 ? cw[k] : ccw[k];
      EXPECT_NEAR(corner.x - place.x, want[0], 1e-3f) << "corner " << k;
      EXPECT_NEAR(corner.y - place.y, want[1], 1e-3f) << "corner " << k;
    }
  }
  EXPECT_EQ(WaveClassic2x2A::entryStart(-1, 800.0f).x, -440.0f);
  EXPECT_EQ(WaveClassic2x2A::entryStart(1, 1200.0f).x, 660.0f);
  EXPECT_EQ(WaveClassic2x2A::entryStart(1, 800.0f).y, 0.0f);
}

// Per zoom, as the script leaves every peer: the banner, 32 chickens in the enemy layer column
// by column (each column from its top row), each a plain chicken of 200 hit points with its
// frame, eyes on the player, banking, looping all but the first mover, and its nine movers:
// the entry curve from 1.1 half widths beyond its edge on the centre line, down out of it and
// up into its place, half the curve a second for 1.5 s, then four steps and holds of half a
// second each, a cosine ease to each corner. The zoom moves only the start; the script draws
// nothing but each chicken's two.
TEST(WaveClassic2x2AScript, ThirtyTwoDancersColumnByColumn) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    WaveField f(2);
    ASSERT_NO_FATAL_FAILURE(wavetest::playDrawingOnly(f, 16, zoom, 32 * 2));
    for (WaveClassic2x2A* w : wavetest::wavesOnEveryPeer<WaveClassic2x2A>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSIC2X2A);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    const std::vector<OxaBase*> all = childrenOf<OxaBase>(f.gc->enemyLayer);
    ASSERT_EQ(all.size(), 32u);
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        OxaBase* o = all[size_t(4 * i + j)];
        ASSERT_EQ(o->getRuntimeClass(), Viruvor::staticRuntimeClass());
        auto* chicken = static_cast<Viruvor*>(o);
        EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
        EXPECT_EQ(chicken->skinVariant, WaveClassic2x2A::skinFrameOf(i, j));
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->hitPoints, 200);
        EXPECT_TRUE(chicken->bPrimary);
        MoverSequence* sequence = chicken->getMoverSequence();
        EXPECT_EQ(sequence->facingMode, 1);
        // The entry has begun, so the count left to play once has gone down to one.
        EXPECT_EQ(sequence->loopMode, 2);
        auto* entry = dynamic_cast<MoverPath*>(sequence->getCurrent());
        ASSERT_NE(entry, nullptr) << "the entry plays first";
        EXPECT_TRUE(entry->bValueIsRate);
        EXPECT_FLOAT_EQ(entry->value, 0.5f);
        EXPECT_EQ(entry->lifetime, 1.5);
        const auto points = wavetest::pointsOf(entry->path);
        ASSERT_EQ(points.size(), 2u);
        const int side = WaveClassic2x2A::sideOf(i, j);
        EXPECT_NEAR(points[0].first.x, float(side) * 440.0f * zoom, 1e-3f);
        EXPECT_EQ(points[0].first.y, 0.0f);
        EXPECT_EQ(points[0].second.x, 0.0f);
        EXPECT_EQ(points[0].second.y, -100.0f) << "down out of the edge";
        const Vector3 place = WaveClassic2x2A::placeOf(i, j);
        EXPECT_NEAR(points[1].first.x, place.x, 1e-4f);
        EXPECT_NEAR(points[1].first.y, place.y, 1e-4f);
        EXPECT_EQ(points[1].second.y, 100.0f) << "up into the place";
        // The queue holds the current mover first, then the dance.
        std::vector<Mover*> dance = childrenOf<Mover>(sequence);
        ASSERT_EQ(dance.size(), 9u);
        EXPECT_EQ(dance[0], entry);
        dance.erase(dance.begin());
        for (int k = 0; k < 4; ++k) {
          SCOPED_TRACE("corner " + std::to_string(k));
          auto* step = dynamic_cast<MoverFixed*>(dance[size_t(2 * k)]);
          ASSERT_NE(step, nullptr);
          const Vector3 corner = WaveClassic2x2A::cornerOf(i, j, k);
          EXPECT_FLOAT_EQ(step->position.x, corner.x);
          EXPECT_FLOAT_EQ(step->position.y, corner.y);
          EXPECT_FLOAT_EQ(step->rotation, 1.5707964f) << "upright";
          EXPECT_EQ(step->blendStyle, 6);
          EXPECT_FLOAT_EQ(step->blendRate, 2.0f);
          EXPECT_EQ(step->lifetime, 0.5);
          auto* hold = dynamic_cast<MoverWait*>(dance[size_t(2 * k + 1)]);
          ASSERT_NE(hold, nullptr);
          EXPECT_EQ(hold->lifetime, 0.5);
        }
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

namespace {
// The times the chicken came to rest on a corner (a hold began) and where.
struct Rest {
  double t;
  Vector3 at;
  float rotation;
};
}  // namespace

// Left alone: the chickens come in from their edges and are in their places two seconds
// after the script; then every chicken rests on its corners in its own order, one a second,
// and is back on the first after four, again and again. None leaves; the wave waits for the
// last one, and is won once every one is shot, the peers alike throughout.
TEST(WaveClassic2x2AScript, EachChickenDancesItsSquareEveryFourSeconds) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 16));
  const std::vector<Viruvor*> chickens = childrenOf<Viruvor>(f.gc->enemyLayer);
  ASSERT_EQ(chickens.size(), 32u);
  // In play's first frame each is still beyond its own edge or just past it, on its way in.
  for (int n = 0; n < 32; ++n) {
    const int side = WaveClassic2x2A::sideOf(n / 4, n % 4);
    EXPECT_GT(float(side) * chickens[size_t(n)]->getMoverSequence()->position.x, 380.0f) << n;
  }
  std::vector<std::vector<Rest>> rests(32);
  std::vector<Mover*> last(32, nullptr);
  const double start = f.gc->time;
  for (int frame = 0; frame < int(14.0 / f.h.frameTime); ++frame) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
    for (size_t n = 0; n < 32; ++n) {
      MoverSequence* s = chickens[n]->getMoverSequence();
      Mover* current = s->getCurrent();
      if (current != last[n] && dynamic_cast<MoverWait*>(current)) rests[n].push_back({f.gc->time, s->position, s->rotation});
      last[n] = current;
    }
  }
  for (size_t n = 0; n < 32; ++n) {
    const int i = int(n) / 4, j = int(n) % 4;
    SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
    ASSERT_GE(rests[n].size(), 12u);
    EXPECT_NEAR(rests[n][0].t - start, 2.0, 0.15) << "in its place after the entry's two seconds";
    for (size_t r = 0; r < rests[n].size(); ++r) {
      const Vector3 corner = WaveClassic2x2A::cornerOf(i, j, int(r % 4));
      EXPECT_NEAR(rests[n][r].at.x, corner.x, 0.5f) << "rest " << r;
      EXPECT_NEAR(rests[n][r].at.y, corner.y, 0.5f) << "rest " << r;
      EXPECT_NEAR(rests[n][r].rotation, 0.0f, 0.02f) << "upright on a corner, rest " << r;
      if (r >= 1) {
        EXPECT_NEAR(rests[n][r].t - rests[n][r - 1].t, 1.0, f.h.frameTime + 1e-6) << "rest " << r;
      }
      if (r >= 4) {
        EXPECT_NEAR(rests[n][r].t - rests[n][r - 4].t, 4.0, f.h.frameTime + 1e-6) << "rest " << r;
      }
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  f.h.run(6.0);
  EXPECT_EQ(f.gc->state, GameController::PLAYING) << "nobody leaves the dance";
  EXPECT_EQ(wavetest::ScriptedPilot::shootable(*f.h.server).size(), 32u);
  EXPECT_EQ(wavetest::killEveryEnemyInPlay(f), 32);
  for (int k = 0; k < 100 && f.gc->state == GameController::PLAYING; ++k) f.h.frame();
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 32);
  f.h.frames(2);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// In the campaign the dance follows the fence pairs: wave 15 won (with the cheat key), the
// controller goes on to wave 16 on every peer, and the dancers come.
TEST(WaveClassic2x2AInTheCampaign, FollowsTheFencePairs) {
  WaveField f(2);
  f.h.state->settings.bAllowCheats = true;
  f.giveShips();
  ASSERT_TRUE(f.play(15));
  f.h.run(1.0);
  f.h.press(DIK_F8);
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
  for (int i = 0; i < 3000 && !(f.gc->wave == 16 && f.gc->state == GameController::PLAYING) && f.gc->state < GameController::GAME_LOST; ++i) f.h.frame();
  ASSERT_EQ(f.gc->wave, 16);
  ASSERT_EQ(f.gc->state, GameController::PLAYING) << "wave 16 plays";
  for (WaveClassic2x2A* w : wavetest::wavesOnEveryPeer<WaveClassic2x2A>(f)) EXPECT_NE(w, nullptr);
  EXPECT_EQ(childrenOf<Viruvor>(f.gc->enemyLayer).size(), 32u);
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.run(3.0);
  wavetest::letEffectsPlayOut(f, 10.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
