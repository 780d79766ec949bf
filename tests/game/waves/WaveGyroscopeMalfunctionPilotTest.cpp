// Wave 22 played by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest chicken and fire along the view,
// which the gyroscope turns every 3 s of play; a wave not won in its time is ended with F8, and
// the test names it. Frame by frame no peer has more than four chickens out, and a new one
// comes out only in place of one that died; every turn reaches every peer with the server's
// angle and the rate 1. After the wave the peers hold the same objects, poses, scores, view
// angles and generators, the view stays turned until the next wave rights it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/core/GameMath.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/waves/WaveGyroscopeMalfunction.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;
using wavetest::totalScore;

TEST(WaveGyroscopeMalfunctionPilot, PlaysOnEveryPeerFourAtATimeWhileTheViewTurns) {
  constexpr double SECONDS = 300.0;
  std::string ended;
  uint32_t firstSeedDraw = 0;
  for (uint32_t seed : {0x5eed0022u, 0x00c0ffeeu}) {
    SCOPED_TRACE(seed);
    WaveField f(2);
    f.h.state->settings.bAllowCheats = true;
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
    ScriptedPilot pilot(f.h);
    const uint32_t draw = NetRandom(f.h.server->random).next();
    if (firstSeedDraw) {
      EXPECT_NE(draw, firstSeedDraw) << "the seeds give the wave other draws";
    }
    firstSeedDraw = draw;
    const int32_t scoreBefore = totalScore(f);
    ASSERT_TRUE(f.play(22));
    auto* wave = dynamic_cast<WaveGyroscopeMalfunction*>(f.gc->getCurrentWave());
    ASSERT_NE(wave, nullptr);
    auto* queue = dynamic_cast<EnemyGroupCappedQueue*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(queue, nullptr);
    const uint32_t queueId = uint32_t(queue->objectUID);
    std::vector<uint32_t> members;
    for (Enemy* e : wavetest::membersOf(queue)) members.push_back(uint32_t(e->objectUID));
    ASSERT_EQ(members.size(), 32u);

    int turns = 0, framesShort = 0, mostOut = 0;
    double playTime = 0.0;
    float lastTurn = f.gc->viewAngle.to;
    double previousTimer = wave->gyroTimer;
    int checkIn = -1;  // frames until a turn sent is checked on every peer
    const int perSecond = int(1.0 / f.h.frameTime);
    bool bWon = false;
    for (int i = 0; i < int(SECONDS / f.h.frameTime); ++i) {
      if (i % perSecond == 0)
        for (PlayerInfo* p : f.players())
          if (p->lives < 3) f.h.asServer([&] { PlayerInfo::setLives(p, 5); });
      pilot.steer();
      f.h.frame();
      if (f.gc->wave != 22 || f.gc->state != GameController::PLAYING) {
        bWon = true;
        break;
      }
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
    }
    const double played = f.gc->waveStats.time;
    if (!bWon) {
      ASSERT_EQ(f.gc->state, GameController::PLAYING);
      char name[16];
      std::snprintf(name, sizeof name, " %08x", seed);
      ended += name;
      f.h.press(DIK_F8);
      ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
      f.h.frames(2);
    }
    std::printf("seed %08x: wave 22 over after %.1f s, %.1f s of play, %d of %d killed, %d turns\n", seed, played,
                playTime, f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned, turns);
    EXPECT_EQ(mostOut, 4);
    EXPECT_GT(f.gc->waveStats.enemiesKilled, 4) << "the pilots shot some, so others came out";
    // One turn for every 3 s of play, a little less: the frame that reaches 3 s drops the rest.
    EXPECT_GE(turns, 1);
    EXPECT_LE(turns, int(playTime / 3.0));
    EXPECT_GE(turns, int(playTime / (3.0 + f.h.frameTime)));
    // The win and the bookkeeping keep the view turned.
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    for (GameController* gc : f.controllers()) EXPECT_NEAR(angleDifference(gc->viewAngle.to, lastTurn), 0.0f, 1e-5f);
    f.holdStill();
    f.settle();
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    wavetest::dropUndrawnDebris(f);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
    EXPECT_GT(totalScore(f), scoreBefore);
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
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    // The next wave's start turns the view upright again, within 3 s.
    ASSERT_TRUE(f.play(10));
    for (GameController* gc : f.controllers()) {
      EXPECT_NEAR(angleDifference(gc->viewAngle.to, 1.5707964f), 0.0f, 1e-5f);
      EXPECT_FLOAT_EQ(gc->viewAngle.rate, 1.0f / 3.0f);
    }
  }
  std::printf("seeds whose wave 22 ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  RecordProperty("WavesEndedWithF8", ended);
}
