// The feather chapter (waves 30 to 37) played in order by the scripted pilots on a server and
// two clients, for two seeds of the replicated generator: the ships steer under the nearest
// enemy and fire their machine guns, which push the feathers about and shoot the bombs and the
// ambushes' chickens; a wave not won in its time is ended with F8, and the test names it.
// After each wave the peers hold the same objects, poses, scores, view angles and generators.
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
#include "game/enemies/Viruvor.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/feathers/WaveFeatherAmbush.h"
#include "game/waves/feathers/WaveFeatherBelt.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::ScriptedPilot;
using wavetest::totalScore;
using wavetest::WaveField;

namespace {

constexpr int32_t SHOT_KIND = 2;

void playThirtyToThirtySeven(uint32_t seed) {
  wavetest::PilotRun run(seed);
  WaveField& f = run.f;
  for (int32_t wave = 30; wave <= 37; ++wave) {
    SCOPED_TRACE(wave);
    const bool bAmbush = wave == 32 || wave == 35;
    RuntimeClass* cls = bAmbush ? WaveFeatherAmbush::staticRuntimeClass() : WaveFeatherBelt::staticRuntimeClass();
    ASSERT_NO_FATAL_FAILURE(run.start(wave, cls, wave - 30));
    for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, 2.0f);
    const float view = f.gc->getCurrentWave()->viewAngle;
    if (bAmbush) {
      // The chickens cross fast and tough in a turned view: once the first flocks are in, the
      // first player's ship lands a heavy blow on one, which is that player's kill on every peer.
      ASSERT_FALSE(f.flyUntilWon(run.pilot, 6.0, true));
      Viruvor* chicken = nullptr;
      for (Enemy* e : ScriptedPilot::shootable(*f.h.server))
        if (!chicken) chicken = dynamic_cast<Viruvor*>(e);
      ASSERT_NE(chicken, nullptr) << "a flock is out";
      auto* ship = dynamic_cast<GameObject*>(f.players()[0]->ship.get());
      f.h.asServer([&] { chicken->takeDamage(ship, 100000, SHOT_KIND, chicken->position, nullptr); });
    }
    ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(120.0));
    // Belts: 37 feathers and 3 bombs; ambushes: 14 feathers and 78 to 182 chickens.
    EXPECT_GE(f.gc->waveStats.enemiesSpawned, bAmbush ? 14 + 78 : 40);
    EXPECT_LE(f.gc->waveStats.enemiesSpawned, bAmbush ? 14 + 182 : 40);
    if (bAmbush) {
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "a chicken was shot";
    }
    ASSERT_NO_FATAL_FAILURE(run.settle(30.0, bAmbush));
    for (GameController* copy : f.controllers())
      EXPECT_NEAR(std::remainder(copy->viewAngle.value - view, 2.0 * M_PI), 0.0, 1e-2) << "turned to the wave's angle";
    run.expectPeersAlike();
  }
}

}  // namespace

TEST(FeatherWavesPilot, PlaysThirtyToThirtySevenInOrderOnEveryPeer) {
  for (uint32_t seed : {0x5eed0030u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playThirtyToThirtySeven(seed);
  }
}
