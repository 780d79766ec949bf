// Waves 50 and 110 on a server and two clients: three oval racetracks one above the other, each
// with eight armoured chickens on one half and eight of the second group (striped chickens;
// optional barriers in 110 and any later form) on the other. All 48 start on one line above the
// top edge and swoop onto their tracks in 4 s; then each track turns stop-and-go on a 10 s cycle,
// each group taking over the half the other left. The tracks, the 48 in creation order with
// their looks, hit points, start points and movers, the draws the chickens make (96, or 48),
// the required and optional counts, and the places the members hold through two cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/enemies/BarrierF.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveClassicInterleaved.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

// The wave built as the controller builds one, by its class id, with any variant, at the
// planet of the row: its start and its script on every peer.
WaveClassicInterleaved* buildByClassId(WaveField& f, int32_t wave, int32_t variant, NetRandom* before) {
  return wavetest::buildWaveByClassId<WaveClassicInterleaved>(f, "WaveClassicInterleaved", wave, variant, before);
}

// The members' places along their tracks, as the test computes them.
float placeOf(int s, int k) { return 0.05f * float(k) + 0.5f * float(s); }
Vector3 trackPoint(NetBezierPath* track, float t) {
  Vector3 at;
  track->getPointAt(t - std::floor(t), &at);
  return at;
}

}  // namespace

TEST(WaveClassicInterleavedScript, ThreeRacetracksOfSixteenSwoopingInFromOneLine) {
  const struct {
    const char* what;
    int32_t wave, variant;
    bool bByClassId;
    int draws, required, optional, armouredHitPoints, secondHitPoints;
  } cases[] = {{"wave 50", 50, 0, false, 96, 48, 0, 900, 600},
               {"wave 110", 110, 1, false, 48, 24, 24, 1800, 3100},
               {"variant 2 by class id: barriers too", 50, 2, true, 48, 24, 24, 900, 2500}};
  // The tracks' middle lines, top to bottom.
  const float middles[3] = {220.0f, 85.0f, -50.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    NetRandom before, after;
    std::vector<WaveClassicInterleaved*> waves;
    if (c.bByClassId) {
      WaveClassicInterleaved* built = buildByClassId(f, c.wave, c.variant, &before);
      ASSERT_NE(built, nullptr);
      after = f.h.server->random;
      waves = f.copies(built);
    } else {
      ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
      waves = wavetest::wavesOnEveryPeer<WaveClassicInterleaved>(f);
    }
    for (WaveClassicInterleaved* w : waves) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVECLASSICINTERLEAVED);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_TRUE(w->bKillBonus) << "the clean sweep is offered";
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws) << "two for each chicken, none for a barrier";

    const std::vector<NetBezierPath*> tracks = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(tracks.size(), 3u);
    for (int r = 0; r < 3; ++r) {
      SCOPED_TRACE("track " + std::to_string(r));
      NetBezierPath* track = tracks[size_t(r)];
      EXPECT_EQ(track->style, 0);
      EXPECT_EQ(track->scrollSpeed, 0.0f);
      EXPECT_EQ(track->headingOffset, 0.0f);
      EXPECT_TRUE(track->bLooping);
      const float y = middles[r];
      EXPECT_FLOAT_EQ(WaveClassicInterleaved::rowMiddle(r), y);
      const struct {
        float x, y, hx;
      } want[5] = {{250, y + 25, -125}, {-250, y + 25, -125}, {-250, y - 25, 125}, {250, y - 25, 125},
                   {250, y + 25, -125}};
      const auto points = wavetest::pointsOf(track->path);
      ASSERT_EQ(points.size(), 5u) << "four points and the closing segment";
      for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(points[i].first.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(points[i].first.y, want[i].y) << i;
        EXPECT_FLOAT_EQ(points[i].second.x, want[i].hx) << i;
        EXPECT_EQ(points[i].second.y, 0.0f) << i;
      }
      // Straights 500 long at y +-25, U-turns bulging to +-343.75; anticlockwise from the
      // upper straight's right end.
      float left = 0.0f, right = 0.0f, low = y, high = y;
      for (int n = 0; n < 400; ++n) {
        const Vector3 p = trackPoint(track, float(n) / 400.0f);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
      }
      EXPECT_NEAR(left, -343.75f, 0.5f);
      EXPECT_NEAR(right, 343.75f, 0.5f);
      EXPECT_NEAR(low, y - 25.0f, 1e-3f);
      EXPECT_NEAR(high, y + 25.0f, 1e-3f);
      EXPECT_LT(trackPoint(track, 0.1f).x, trackPoint(track, 0.0f).x) << "leftward on top first";
      EXPECT_NEAR(trackPoint(track, 0.5f).x, -250.0f, 1.0f) << "half way: the lower straight's left end";
    }

    const std::vector<Enemy*> enemies = childrenOf<Enemy>(f.gc->enemyLayer);
    ASSERT_EQ(enemies.size(), 48u) << "in the enemy layer, in no group";
    int required = 0, optional = 0;
    for (int r = 0; r < 3; ++r)
      for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 8; ++k) {
          SCOPED_TRACE("row " + std::to_string(r) + " group " + std::to_string(s) + " k " + std::to_string(k));
          Enemy* e = enemies[size_t(16 * r + 8 * s + k)];
          MoverSequence* sequence = e->getMoverSequence();
          if (s == 0) {
            ASSERT_EQ(e->getRuntimeClass(), ViruvorRicochet::staticRuntimeClass());
            auto* chicken = static_cast<Viruvor*>(e);
            EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_METAL);
            EXPECT_EQ(chicken->skinVariant, 24 - k);
            EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
            EXPECT_EQ(sequence->facingMode, 1);
            EXPECT_EQ(e->hitPoints, c.armouredHitPoints);
          } else if (c.variant == 0) {
            ASSERT_EQ(e->getRuntimeClass(), Viruvor::staticRuntimeClass());
            auto* chicken = static_cast<Viruvor*>(e);
            EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
            EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
            EXPECT_EQ(sequence->facingMode, 1);
            EXPECT_EQ(e->hitPoints, c.secondHitPoints);
          } else {
            ASSERT_EQ(e->getRuntimeClass(), BarrierF::staticRuntimeClass());
            auto* barrier = static_cast<BarrierF*>(e);
            EXPECT_EQ(barrier->arcAngle, 0.0f);
            EXPECT_FLOAT_EQ(barrier->angleOffset, -1.5707964f);
            EXPECT_EQ(sequence->facingMode, 5) << "rolled by its heading";
            EXPECT_EQ(e->hitPoints, c.secondHitPoints);
          }
          (e->bPrimary ? required : optional) += 1;
          EXPECT_EQ(sequence->loopMode, 3);
          // Placed on the line 45 above the top edge, group 0 from the left, group 1 from the right.
          auto* start = dynamic_cast<MoverFixed*>(sequence->getPrevious());
          ASSERT_NE(start, nullptr);
          const float x = (s == 0 ? -400.0f : 400.0f) + (s == 0 ? 800.0f : -800.0f) * (float(k) / 7.0f);
          EXPECT_NEAR(start->position.x, x, 1e-3f);
          EXPECT_NEAR(start->position.y, 345.0f, 1e-3f);
          EXPECT_FLOAT_EQ(start->rotation, 1.5707964f);
          EXPECT_EQ(start->parent.get(), nullptr);
          // The entry, then rest, half lap, rest, half lap.
          const float a = placeOf(s, k);
          auto* entry = dynamic_cast<MoverAlongNetPath*>(sequence->getCurrent());
          ASSERT_NE(entry, nullptr);
          std::vector<Mover*> queued = childrenOf<Mover>(sequence);
          queued.erase(std::remove(queued.begin(), queued.end(), static_cast<Mover*>(entry)), queued.end());
          ASSERT_EQ(queued.size(), 4u);
          const struct {
            MoverAlongNetPath* trip;
            float from, to;
          } trips[] = {{entry, a + 0.5f, a + 1.0f},
                       {dynamic_cast<MoverAlongNetPath*>(queued[1]), a, a + 0.5f},
                       {dynamic_cast<MoverAlongNetPath*>(queued[3]), a + 0.5f, a + 1.0f}};
          for (const auto& t : trips) {
            ASSERT_NE(t.trip, nullptr);
            EXPECT_EQ(t.trip->getNetPath(), tracks[size_t(r)]);
            EXPECT_FLOAT_EQ(t.trip->tFrom, t.from);
            EXPECT_FLOAT_EQ(t.trip->tTo, t.to);
            EXPECT_EQ(t.trip->t.type, 5);
            EXPECT_FLOAT_EQ(t.trip->t.rate, 0.25f);
            EXPECT_EQ(t.trip->lifetime, 4.0);
          }
          EXPECT_EQ(entry->blendStyle, 3);
          EXPECT_FLOAT_EQ(entry->blendRate, 0.25f);
          EXPECT_EQ(trips[1].trip->blendStyle, 0) << "a half lap starts where the rest held it";
          for (size_t w : {size_t(0), size_t(2)}) {
            auto* rest = dynamic_cast<MoverWait*>(queued[w]);
            ASSERT_NE(rest, nullptr);
            EXPECT_EQ(rest->lifetime, 1.0);
          }
        }
    EXPECT_EQ(required, c.required);
    EXPECT_EQ(optional, c.optional);
    EXPECT_EQ(f.gc->primaryEnemies, c.required);
    EXPECT_EQ(f.gc->secondaryEnemies, c.optional);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone in either form: after the 4 s swoop each member sits on its own place of its
// track (group 0 at 0 to 0.35, group 1 at 0.5 to 0.85) and rests there; after the next half lap
// each holds the place the other group left, and after the one after that its own again. The
// members killed on the way leave gaps; the others keep their places and rhythm on every peer.
TEST(WaveClassicInterleavedScript, TheTracksTurnStopAndGoEachGroupTakingOverTheOthersHalf) {
  for (int32_t wave : {50, 110}) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    WaveField f(2);
    ASSERT_TRUE(f.play(wave));
    const double start = f.gc->time;
    const std::vector<NetBezierPath*> tracks = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(tracks.size(), 3u);
    std::vector<Enemy*> enemies = childrenOf<Enemy>(f.gc->enemyLayer);
    ASSERT_EQ(enemies.size(), 48u);
    std::vector<uint32_t> ids;
    for (Enemy* e : enemies) ids.push_back(uint32_t(e->objectUID));
    // Two of row 1 go early: one from each group.
    const size_t gone[2] = {16 + 3, 16 + 8 + 5};
    f.h.asServer([&] {
      for (size_t n : gone) Enemy::die(enemies[n], nullptr);
    });
    // The middle of each rest: 4.5 s (own place), 9.5 s (half a lap on), 14.5 s (own again).
    const struct {
      double at;
      float shift;
    } rests[] = {{4.5, 0.0f}, {9.5, 0.5f}, {14.5, 1.0f}};
    for (const auto& rest : rests) {
      SCOPED_TRACE("at " + std::to_string(rest.at) + " s");
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.run(rest.at - (f.gc->time - start));
      for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 2; ++s)
          for (int k = 0; k < 8; ++k) {
            const size_t n = size_t(16 * r + 8 * s + k);
            const bool bGone = n == gone[0] || n == gone[1];
            auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(ids[n]));
            EXPECT_EQ(e == nullptr, bGone);
            if (bGone || !e) continue;
            const Vector3 want = trackPoint(tracks[size_t(r)], placeOf(s, k) + rest.shift);
            for (Enemy* copy : f.copies(e)) {
              ASSERT_NE(copy, nullptr);
              const Vector3 at = copy->getMoverSequence()->position;
              EXPECT_NEAR(at.x, want.x, 0.5f) << r << " " << s << " " << k;
              EXPECT_NEAR(at.y, want.y, 0.5f) << r << " " << s << " " << k;
            }
          }
    }
    EXPECT_EQ(f.gc->state, GameController::PLAYING) << "nobody leaves by itself";
    EXPECT_EQ(f.gc->primaryEnemies, wave == 50 ? 46 : 23);
    wavetest::clearShots(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
