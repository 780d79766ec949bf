// Wave 22 played by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest chicken and fire along the view,
// which the gyroscope turns every 3 s of play; a wave not won in its time is ended with F8, and
// the test names it. Frame by frame no peer has more than four chickens out, and a new one
// comes out only in place of one that died; every turn reaches every peer with the server's
// angle and the rate 1. After the wave the peers hold the same objects, poses, scores, view
// angles and generators, the view stays turned until the next wave rights it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/waves/PilotRun.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/core/GameMath.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/waves/classic/WaveGyroscopeMalfunction.h"

using wavetest::WaveField;

TEST(WaveGyroscopeMalfunctionPilot, PlaysOnEveryPeerFourAtATimeWhileTheViewTurns) {
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0022u, 0x00c0ffeeu}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    draws.expectOther(f, 22);
    ASSERT_NO_FATAL_FAILURE(run.start(22, WaveGyroscopeMalfunction::staticRuntimeClass(), 0));
    auto* wave = dynamic_cast<WaveGyroscopeMalfunction*>(f.gc->getCurrentWave());
    ASSERT_NE(wave, nullptr);
    auto* queue = dynamic_cast<EnemyGroupCappedQueue*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(queue, nullptr);
    const uint32_t queueId = uint32_t(queue->objectUID);
    std::vector<uint32_t> members;
    for (Enemy* e : wavetest::membersOf(queue)) members.push_back(uint32_t(e->objectUID));
    ASSERT_EQ(members.size(), 32u);

    int frame = 0, turns = 0, framesShort = 0, mostOut = 0;
    double playTime = 0.0;
    float lastTurn = f.gc->viewAngle.to;
    double previousTimer = wave->gyroTimer;
    int checkIn = -1;  // frames until a turn sent is checked on every peer
    const auto checkFrame = [&] {
      const int i = frame++;
      if (f.gc->wave != 22 || f.gc->state != GameController::PLAYING) return;
      // Out of the queue, on every peer: at most four; on the server, one more only for one dead.
      for (NetRole* role : f.roles()) {
        auto* copy = dynamic_cast<EnemyGroupCappedQueue*>(role->findObject(queueId));
        if (!copy) continue;
        const int out = int(wavetest::childrenOf<Enemy>(copy).size());
        ASSERT_LE(out, 4) << "frame " << i;
        if (role == f.h.server.get()) mostOut = std::max(mostOut, out);
      }
      int gone = 0, released = 0;
      for (uint32_t id : members) {
        auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(id));
        if (!e) ++gone;
        if (!e || e->getParent() == queue) ++released;
      }
      ASSERT_LE(released, gone + 4) << "frame " << i;
      // Whenever fewer than four are out while some wait, the queue fills up at its next tick.
      framesShort = released - gone < 4 && released < 32 ? framesShort + 1 : 0;
      ASSERT_LE(framesShort, 1) << "frame " << i;
      // The wave ticked in this frame: its clock moved.
      if (wave->gyroTimer != previousTimer) playTime += f.h.frameTime;
      // A turn in this frame: the clock reached 3 s in it and starts again from 0.
      if (wave->gyroTimer < previousTimer) {
        EXPECT_EQ(wave->gyroTimer, 0.0);
        EXPECT_GE(previousTimer + f.h.frameTime, 3.0 - 1e-9) << "not before 3 s";
        EXPECT_LT(previousTimer, 3.0) << "at the first frame with 3 s";
        EXPECT_EQ(f.gc->viewAngle.rate, 1.0f);
        lastTurn = f.gc->viewAngle.to;
        ++turns;
        checkIn = 2;
      }
      previousTimer = wave->gyroTimer;
      if (checkIn >= 0 && checkIn-- == 0)
        for (GameController* gc : f.controllers()) {
          EXPECT_EQ(gc->viewAngle.to, lastTurn) << "frame " << i;
          EXPECT_EQ(gc->viewAngle.rate, 1.0f);
        }
    };
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(300.0, checkFrame));
    std::printf("seed %08x: %.1f s of play, %d turns\n", seed, playTime, turns);
    EXPECT_EQ(mostOut, 4);
    EXPECT_GT(f.gc->waveStats.enemiesKilled, 4) << "the pilots shot some, so others came out";
    // One turn for every 3 s of play, a little less: the frame that reaches 3 s drops the rest.
    EXPECT_GE(turns, 1);
    EXPECT_LE(turns, int(playTime / 3.0));
    EXPECT_GE(turns, int(playTime / (3.0 + f.h.frameTime)));
    // The win and the bookkeeping keep the view turned.
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    for (GameController* gc : f.controllers()) EXPECT_NEAR(angleDifference(gc->viewAngle.to, lastTurn), 0.0f, 1e-5f);
    ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true, true));
    // Each peer's ships point along its view, which is the server's.
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->viewAngle.value, f.gc->viewAngle.value);
      EXPECT_NEAR(angleDifference(gc->viewAngle.value, lastTurn), 0.0f, 1e-4f);
    }
    for (PlayerInfo* p : f.players())
      for (PlayerObject* ship : f.copies(static_cast<PlayerObject*>(p->ship.get()))) {
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->angle, f.gc->viewAngle.value);
      }
    run.expectPeersAlike();
    // The next wave's start turns the view upright again, within 3 s.
    ASSERT_TRUE(f.play(10));
    for (GameController* gc : f.controllers()) {
      EXPECT_NEAR(angleDifference(gc->viewAngle.to, 1.5707964f), 0.0f, 1e-5f);
      EXPECT_FLOAT_EQ(gc->viewAngle.rate, 1.0f / 3.0f);
    }
  }
}
