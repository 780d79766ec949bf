// The end of the fifth chapter, the alien container (48) and the second crab (49), played in
// order by the scripted pilots on a server and two clients, for two seeds of the replicated
// generator. The container ends by itself once its box is shot or has made its crossings. The
// crab flies in on every peer and is fought by the pilots' fire, which wears its hit points
// down; it dies under their guns, drops its coins, and the wave ends by itself once it and its
// arms are gone. After each wave the peers hold the same objects, poses, scores and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/net/NetRandom.h"
#include "game/bosses/crab/BossCrabB.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/bosses/crab/WaveBossCrabB.h"
#include "game/waves/safeboxes/WaveSafebox.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

// The pilots' guns at their strongest, so that their fire, not the test, brings the crab down.
constexpr int32_t GUN_LEVEL = 10;

void playFortyEightAndFortyNine(uint32_t seed, std::map<int32_t, uint32_t>& firstDraws) {
  wavetest::PilotRun run(seed);
  WaveField& f = run.f;
  auto drawOf = [&](int32_t wave) {
    const uint32_t draw = NetRandom(f.h.server->random).next();
    if (firstDraws.count(wave)) {
      EXPECT_NE(draw, firstDraws[wave]) << "the seeds give the wave other draws";
    } else {
      firstDraws[wave] = draw;
    }
  };

  // Wave 48: one box, shot or gone after its crossings within 26 s.
  {
    SCOPED_TRACE(48);
    drawOf(48);
    ASSERT_NO_FATAL_FAILURE(run.start(48, WaveSafebox::staticRuntimeClass(), 0));
    ASSERT_TRUE(f.flyUntilWon(run.pilot, 26.0, true)) << "the container ends by itself";
    EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 1);
    ASSERT_NO_FATAL_FAILURE(run.settle(30.0, f.gc->waveStats.enemiesKilled > 0));
    run.expectPeersAlike();
  }

  // Wave 49: the crab, a boss wave of its own title on every peer.
  SCOPED_TRACE(49);
  drawOf(49);
  ASSERT_NO_FATAL_FAILURE(run.start(49, WaveBossCrabB::staticRuntimeClass(), 0));
  for (GameController* copy : f.controllers()) {
    EXPECT_TRUE(copy->getCurrentWave()->bBoss);
    EXPECT_EQ(copy->getCurrentWave()->titleText, tid::WAVEBOSSCRABB);
    EXPECT_EQ(copy->getCurrentWave()->zoom, 1.0f);
  }
  auto crabs = wavetest::childrenOf<BossCrabB>(f.gc->enemyLayer);
  ASSERT_EQ(crabs.size(), 1u);
  BossCrabB* crab = crabs.front();
  for (BossCrabB* copy : f.copies(crab)) ASSERT_NE(copy, nullptr) << "on every peer";
  EXPECT_EQ(crab->hitPoints, BossCrabB::HIT_POINTS);
  for (PlayerInfo* p : f.players())
    f.h.asServer([&] { PlayerObject::setWeapon(static_cast<PlayerObject*>(p->ship.get()), ShipWeapon::TYPE_MACHINE_GUN, GUN_LEVEL); });
  // The crab is shot through its body, which sways about the middle; its arms reach out to
  // the sides. The ships keep under it.
  run.pilot.lane = wavetest::PilotLane{true, 0.0f, 40.0f};
  const int32_t scoreBefore = wavetest::totalScore(f);
  // A first stretch of the fight: the crab flies in and its cycle turns while the pilots fire.
  ASSERT_FALSE(f.flyUntilWon(run.pilot, 20.0, true)) << "the crab outlives twenty seconds";
  EXPECT_LT(crab->hitPoints, BossCrabB::HIT_POINTS) << "the pilots' fire hurts it";
  for (BossCrabB* copy : f.copies(crab)) EXPECT_EQ(copy->state, crab->state) << "its cycle in step";
  EXPECT_EQ(f.gc->state, GameController::PLAYING) << "the wave plays while the crab lives";
  const bool bWon = f.flyUntilWon(run.pilot, 400.0, true);
  std::printf("seed %08x: crab B %s after %.1f s, %d hit points left\n", seed, bWon ? "won" : "alive",
              f.gc->time - run.started, wavetest::childrenOf<BossCrabB>(f.gc->enemyLayer).empty() ? 0 : crab->hitPoints);
  ASSERT_TRUE(bWon) << "the pilots shoot the crab down and the wave ends";
  EXPECT_EQ(f.gc->wave, 50);
  EXPECT_GE(f.gc->waveStats.enemiesKilled, 1);
  EXPECT_GT(wavetest::totalScore(f) - scoreBefore, BossCrabB::POINTS) << "the crab's points, at least";
  // Past the boss the controller goes on to the next planet: it is held there, the crab's
  // coins drift out and the leftovers settle before the peers are compared.
  f.holdStill();
  f.h.run(8.0);
  wavetest::letCoinsDriftOut(f, 30.0);
  wavetest::dropUndrawnDebris(f);
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  wavetest::clearShots(f);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
  for (GameController* copy : f.controllers())
    EXPECT_TRUE(wavetest::childrenOf<BossCrabB>(copy->enemyLayer).empty()) << "gone on every peer";
  run.expectPeersAlike();
}

}  // namespace

TEST(SafeboxCrabBPilot, PlaysFortyEightThenTheCrabToItsDeathOnEveryPeer) {
  std::map<int32_t, uint32_t> firstDraws;
  for (uint32_t seed : {0x5eed0048u, 0x20261228u}) {
    SCOPED_TRACE(seed);
    playFortyEightAndFortyNine(seed, firstDraws);
  }
}
