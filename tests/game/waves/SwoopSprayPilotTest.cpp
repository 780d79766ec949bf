// The replacements (40) and the bullet spray (41) played in order by the scripted pilots on a
// server and two clients, for two seeds of the replicated generator: the ships steer under the
// nearest enemy and fire their machine guns; a wave not won in its time is ended with F8, and
// the test names it. Each script draws what its enemies' constructions draw and, in the spray,
// two numbers a chicken of its own. After each wave the peers hold the same objects, poses,
// scores, view angles and generators: upright after the replacements, turned as the server last
// sent it after the spray.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/core/GameMath.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/classic/WaveBulletSpray.h"
#include "game/waves/classic/WaveClassicSwoop.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::totalScore;
using wavetest::WaveField;

namespace {

void playFortyAndFortyOne(uint32_t seed) {
  const struct {
    int32_t wave;
    RuntimeClass* cls;
    double seconds;
    int spawned;
    // The script's frame: 40 chickens of two draws and 40 chicks of one; 64 chickens of two
    // and two more each for the entry and the heading.
    int draws;
  } waves[] = {{40, WaveClassicSwoop::staticRuntimeClass(), 150.0, 80, 40 * 2 + 40},
               {41, WaveBulletSpray::staticRuntimeClass(), 60.0, 64, 64 * 4}};
  wavetest::PilotRun run(seed);
  WaveField& f = run.f;
  for (const auto& w : waves) {
    SCOPED_TRACE(w.wave);
    run.scoreBefore = totalScore(f);
    NetRandom beforeScript;
    ASSERT_TRUE(wavetest::playToItsScript(f, w.wave, &beforeScript));
    EXPECT_EQ(wavetest::drawsBetween(beforeScript, f.h.server->random), w.draws);
    ASSERT_TRUE(f.runToState(GameController::PLAYING, 100));
    ASSERT_NO_FATAL_FAILURE(run.expectRow(w.cls, 0));
    run.started = f.gc->time;
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds));
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, w.spawned);
    EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
    // The last target the spray's server sent, which the bookkeeping keeps.
    const float view = f.gc->viewAngle.to;
    ASSERT_NO_FATAL_FAILURE(run.settle(20.0, true));
    for (GameController* copy : f.controllers()) {
      EXPECT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
      EXPECT_NEAR(angleDifference(copy->viewAngle.value, view), 0.0f, 1e-5f);
      if (w.wave == 40) {
        EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "the replacements keep the upright view";
      } else {
        EXPECT_GT(std::fabs(angleDifference(copy->viewAngle.value, 1.5707964f)), 1e-3f) << "the spray turned it";
      }
    }
    run.expectPeersAlike();
  }
}

}  // namespace

TEST(SwoopSprayPilot, PlaysFortyAndFortyOneInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0040u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playFortyAndFortyOne(seed);
  }
}
