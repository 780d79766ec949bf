// Wave 21 played by the scripted pilots on a server and two clients, for two seeds of the
// replicated generator: the ships steer under the nearest enemy and fire their machine guns at
// the UFOs gliding in, zapping and flying out, at the wrecks and at the pilot chicks; a wave not
// won in its time is ended with F8, and the test names it. Each UFO shot down added its wreck
// and its pilot to the wave, and a wave won by itself had every pilot shot. After the wave the
// peers hold the same objects, poses, scores, view angles and generators.
#include <gtest/gtest.h>

#include "game/waves/PilotRun.h"
#include "game/waves/WaveField.h"
#include "game/waves/ufos/WaveUfoIntroduction.h"

using wavetest::WaveField;

TEST(WaveUfoIntroductionPilot, PlaysFromItsStartToItsEndOnEveryPeer) {
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0021u, 0x20261221u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    draws.expectOther(f, 21);
    ASSERT_NO_FATAL_FAILURE(run.start(21, WaveUfoIntroduction::staticRuntimeClass(), 0));
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(150.0));
    const int spawned = f.gc->waveStats.enemiesSpawned, killed = f.gc->waveStats.enemiesKilled;
    // Twelve UFOs, and a wreck and a pilot for each one shot down.
    ASSERT_GE(spawned, 12);
    EXPECT_EQ((spawned - 12) % 2, 0) << spawned;
    const int shotDown = (spawned - 12) / 2;
    EXPECT_GT(shotDown, 0) << "the pilots shot some down";
    if (!run.bEndedWithF8) {
      EXPECT_GE(killed, 2 * shotDown) << "every UFO shot down and its pilot";
    }
    ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true));
    for (GameController* copy : f.controllers())
      EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "the upright view";
    run.expectPeersAlike();
  }
}
