// Wave 4 on a server and two clients: one queue of 128 chicks, each placed just outside the
// field at its own angle round the centre and sent back across it, from the shared generator;
// the release beat; chicks that cross unhurt leaving at the far edge; and the view turning once
// every 12.8 s on the server's clock, sent to every peer with its rate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/core/GameMath.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/classic/WaveOnslaught360.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::roster;
using wavetest::WaveField;

namespace {

// The generator's draw as the script makes it, replayed on a copy outside any call.
float drawF(NetRandom& r, float max) {
  const double x = r.next();
  return static_cast<float>(std::fmod(x * double(max) / 4294967295.0, double(max)));
}

// Wave 4 into play with the zoom given to the wave itself on every peer (as a start behaviour
// would set it) and to the controller, before the script; the generator kept from before it.
bool playZoomed(WaveField& f, float zoom, NetRandom* beforeScript) {
  f.h.asServer([&] {
    GameController::setWave(f.gc, 4);
    OxaBase::netGotoState(f.gc, 5, 0.0);
  });
  f.h.frame();
  for (GameController* gc : f.controllers()) gc->getCurrentWave()->zoom = zoom;
  f.h.asServer([&] { GameController::setZoom(f.gc, zoom, 1.0f); });
  for (int i = 0; i < 500 && f.gc->state != 6; ++i) {
    *beforeScript = f.h.server->random;
    f.h.frame();
  }
  return f.runToState(7, 100);
}

std::vector<Enemy*> chicksOf(EnemyGroupTimedQueue* queue) {
  std::vector<Enemy*> out = childrenOf<Enemy>(queue);
  for (Enemy* e : childrenOf<Enemy>(queue->getWaiting())) out.push_back(e);
  return out;
}

}  // namespace

// Per chick, in order: the spawn angle pi/2 + 4 pi i/128 plus a drawn offset in [-pi/16, pi/16),
// the start where the ray from the centre at that angle leaves the field widened by 50 times
// the zoom, and a flight at 100 units a second back through the centre's neighbourhood, off by
// a second drawn offset. Each chick's construction takes its one draw between the two.
TEST(WaveOnslaught360Script, ChicksRingTheFieldFromTheSharedDraws) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    WaveField f(2);
    NetRandom replay;
    ASSERT_TRUE(playZoomed(f, zoom, &replay));
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveOnslaught360*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEONSLAUGHT360A);
      EXPECT_EQ(w->subtitleText, tid::WAVEONSLAUGHT360B);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
    }
    const auto queues = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer);
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(f.gc->enemyLayer->getFirstChild(), queues[0]) << "the chicks wait in the queue, not in the layer";
    // As the half floats the clients read.
    EXPECT_NEAR(queues[0]->releaseIntervalMin, 0.2, 1e-3);
    EXPECT_NEAR(queues[0]->releaseIntervalMax, 0.2, 1e-3);
    const std::vector<Enemy*> chicks = chicksOf(queues[0]);
    ASSERT_EQ(chicks.size(), 128u);
    const float halfW = 400.0f * zoom + 50.0f * zoom, halfH = 300.0f * zoom + 50.0f * zoom;
    for (size_t i = 0; i < chicks.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_NE(dynamic_cast<Chick*>(chicks[i]), nullptr);
      const float angle = float(i) / 128.0f * 12.566370964050293f + 1.5707963705062866f +
                          (drawF(replay, 0.392699f) - 0.19634954631328583f);
      replay.next();  // the chick's own construction
      const float heading = angle + 3.1415927410125732f + (drawF(replay, 0.392699f) - 0.19634954631328583f);
      MoverSequence* s = chicks[i]->getMoverSequence();
      EXPECT_EQ(s->facingMode, 1);
      EXPECT_EQ(s->loopMode, 2);
      auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
      ASSERT_NE(start, nullptr);
      EXPECT_FLOAT_EQ(start->rotation, angle);
      const Vector3 p = start->position;
      // On the widened rectangle's edge, in the direction of the angle.
      EXPECT_NEAR(std::max(std::fabs(p.x) / halfW, std::fabs(p.y) / halfH), 1.0f, 1e-5f);
      EXPECT_NEAR(angleDifference(std::atan2(p.y, p.x), angle), 0.0f, 1e-4f);
      EXPECT_EQ(p.z, 0.0f);
      // The queue of movers, the current one first while it runs.
      const std::vector<Mover*> steps = childrenOf<Mover>(s);
      ASSERT_EQ(steps.size(), 1u);
      auto* flight = dynamic_cast<MoverLinear*>(steps[0]);
      ASSERT_NE(flight, nullptr);
      EXPECT_NEAR(flight->velocity.x, 100.0f * std::cos(heading), 0.1f);
      EXPECT_NEAR(flight->velocity.y, 100.0f * std::sin(heading), 0.1f);
      EXPECT_TRUE(flight->bRemoveOwnerOutside);
    }
    EXPECT_TRUE(replay == f.h.server->random) << "no other draw";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone: the chicks leave the queue one every 0.2 s (a whole number of frames, never
// early), the last about 25.4 s after the first; none can be hit while it waits; each crosses
// and is removed beyond the far edge, so the wave ends with no kill and no points. Meanwhile
// the server sends the view's new angle every half second: pi/2 + 4 pi t / 25.6 for the time t
// it has ticked the wave, never wrapped, with the rate 2.0 that every peer's view then eases at.
TEST(WaveOnslaught360Script, ChicksCrossAndLeaveWhileTheViewTurns) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 4));
  EnemyGroupTimedQueue* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer)[0];
  const std::vector<Enemy*> chicks = chicksOf(queue);
  std::vector<int32_t> ids;
  for (Enemy* e : chicks) ids.push_back(e->objectUID);
  std::vector<double> released(ids.size(), -1.0);
  const double frame = gametest::SessionHarness::FRAME;
  auto* wave = static_cast<WaveOnslaught360*>(f.gc->getCurrentWave());
  const double start = f.gc->time;
  int turnsChecked = 0;
  // A turn the server has just sent, checked two frames on, once every client has it.
  double sentAt = -1.0;
  int framesSinceSent = 0;
  for (int i = 0; i < int(80.0 / frame) && f.gc->state == 7; ++i) {
    for (size_t n = 0; n < ids.size(); ++n) {
      auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(uint32_t(ids[n])));
      if (!e) continue;
      if (e->getParent() == queue && released[n] < 0.0) released[n] = f.gc->time;
      if (released[n] < 0.0) {
        EXPECT_TRUE(e->bIntangible) << n;
      }
    }
    if (sentAt > 0.0 && ++framesSinceSent == 2) {
      for (GameController* gc : f.controllers()) {
        EXPECT_NEAR(angleDifference(gc->viewAngle.to, float(WaveOnslaught360::turnAngle(sentAt))), 0.0f, 1e-4f)
            << sentAt;
        EXPECT_FLOAT_EQ(gc->viewAngle.rate, 2.0f);
      }
      ++turnsChecked;
      sentAt = -1.0;
    }
    if (wave->turnTimer == 0.0 && wave->turnElapsed > 0.0) {
      sentAt = wave->turnElapsed;
      framesSinceSent = 0;
    }
    f.h.frame();
  }
  ASSERT_EQ(f.gc->state, 8) << "the wave ends by itself";
  // One turn each half second of play.
  EXPECT_NEAR(turnsChecked, int(wave->turnElapsed / 0.5), 1);
  // Upright at first, a half turn in 6.4 s, a whole one in 12.8 s.
  const struct {
    double elapsed, angle;
  } turns[] = {{0.0, M_PI / 2}, {6.4, 3 * M_PI / 2}, {12.8, 5 * M_PI / 2}, {25.6, 9 * M_PI / 2}};
  for (auto t : turns) EXPECT_NEAR(WaveOnslaught360::turnAngle(t.elapsed), t.angle, 1e-6) << t.elapsed;
  // The server's clock only; the clients never turn the view themselves.
  for (auto& client : f.h.clients)
    EXPECT_EQ(static_cast<WaveOnslaught360*>(f.h.on(*client, f.gc)->getCurrentWave())->turnElapsed, 0.0);
  EXPECT_GT(WaveOnslaught360::turnAngle(wave->turnElapsed), 1.5707963705062866 + 4.0 * M_PI)
      << "after 25.6 s the view has turned twice, unwrapped";
  for (size_t n = 0; n < released.size(); ++n) ASSERT_GE(released[n], 0.0) << n;
  // The queue ticks from the script on: the first chick is out before play begins.
  EXPECT_EQ(released[0], start);
  EXPECT_NEAR(released[1] - start, 0.1, frame + 1e-9);
  for (size_t n = 2; n < released.size(); ++n) {
    EXPECT_GE(released[n] - released[n - 1], 0.2 - 1e-9) << n;
    EXPECT_LE(released[n] - released[n - 1], 0.2 + frame + 1e-9) << n;
  }
  EXPECT_NEAR(released.back() - released[1], 25.2, 126 * frame + 1e-6);
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 128);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
