// Both forms of the bundle (23, and 81 built from its row by class id at zoom 1.5) played by
// the scripted pilots on a server and two clients, for two seeds of the replicated generator:
// the ships steer under the nearest enemy, away from the shots, and fire their machine guns; a
// wave not won in its time is ended with F8, and the test names it. In wave 23 the pilots'
// fire reaches the bomb at the centre sooner or later: it goes off, and its shockwave is the
// player's whose shot or ship was at it. After each wave the peers hold the same objects, poses,
// scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyGroup.h"
#include "game/projectiles/Shockwave.h"
#include "game/session/PlayerInfo.h"
#include "game/waves/WaveRecursiveBall.h"
#include "platform/input/DirectInputKeys.h"

using wavetest::childrenOf;
using wavetest::ScriptedPilot;
using wavetest::totalScore;
using wavetest::WaveField;

namespace {

// The players whose shots or ships are within reach of the point on the server.
std::set<OxaBase*> playersNear(WaveField& f, Vector3 at, float reach) {
  std::set<OxaBase*> near;
  for (OxaBase* layer : {f.gc->playerShotLayer, f.gc->shipLayer})
    for (GameObject* o : childrenOf<GameObject>(layer))
      if (o->playerOwner.get() && !dynamic_cast<Shockwave*>(o) && (o->position - at).length() < reach)
        near.insert(o->playerOwner.get());
  return near;
}

}  // namespace

TEST(WaveRecursiveBallPilot, PlaysBothBundlesOnEveryPeerAndTheBombGoesOff) {
  const struct {
    int32_t wave;
    double seconds;
    float zoom;
  } waves[] = {{23, 150.0, 1.0f}, {81, 45.0, 1.5f}};
  std::string ended;
  std::map<int32_t, uint32_t> firstSeedDraws;
  for (uint32_t seed : {0x5eed0023u, 0x20261229u}) {
    SCOPED_TRACE(seed);
    WaveField f(2);
    f.h.state->settings.bAllowCheats = true;
    f.giveShips();
    f.h.asServer([&] { NetRandomSeedRPC::send(f.h.root(), seed); });
    f.h.frames(2);
    ScriptedPilot pilot(f.h);
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      const int32_t before = totalScore(f);
      const uint32_t draw = NetRandom(f.h.server->random).next();
      if (firstSeedDraws.count(w.wave)) {
        EXPECT_NE(draw, firstSeedDraws[w.wave]) << "the seeds give the wave other draws";
      } else {
        firstSeedDraws[w.wave] = draw;
      }
      ASSERT_TRUE(f.play(w.wave));
      auto* wave = dynamic_cast<WaveRecursiveBall*>(f.gc->getCurrentWave());
      ASSERT_NE(wave, nullptr) << "built by its class id from the row";
      EXPECT_EQ(wave->variant, w.wave == 23 ? 0 : 1);
      for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->zoom, w.zoom);
      auto* root = dynamic_cast<EnemyGroup*>(f.gc->enemyLayer->getFirstChild());
      ASSERT_NE(root, nullptr);
      Bomb* bomb = dynamic_cast<Bomb*>(root->getFirstChild());
      EXPECT_EQ(bomb != nullptr, w.wave == 23);
      const uint32_t bombId = bomb ? uint32_t(bomb->objectUID) : 0;

      const double started = f.gc->time;
      const int perSecond = int(1.0 / f.h.frameTime);
      std::set<OxaBase*> atTheBomb;
      bool bBombWent = false, bWon = false;
      for (int i = 0; i < int(w.seconds / f.h.frameTime); ++i) {
        if (i % perSecond == 0)
          for (PlayerInfo* p : f.players())
            if (p->lives < 3) f.h.asServer([&] { PlayerInfo::setLives(p, 5); });
        Bomb* live = bombId ? dynamic_cast<Bomb*>(f.h.server->findObject(bombId)) : nullptr;
        if (live) atTheBomb = playersNear(f, live->position, 80.0f);
        pilot.steer();
        f.h.frame();
        if (live && !f.h.server->findObject(bombId)) {
          // Its end, in the frame it was shot: one shockwave of 300, the shooter's.
          bBombWent = true;
          const std::vector<Shockwave*> blasts = childrenOf<Shockwave>(f.gc->playerShotLayer);
          ASSERT_EQ(blasts.size(), 1u);
          EXPECT_EQ(blasts[0]->maxRadius, 300.0f);
          EXPECT_TRUE(atTheBomb.count(blasts[0]->playerOwner.get())) << "the blast is the shooter's";
          std::printf("seed %08x: the bomb went off after %.1f s\n", seed, f.gc->time - started);
        }
        if (f.gc->wave != w.wave) {
          bWon = true;
          break;
        }
      }
      if (!bWon) {
        ASSERT_EQ(f.gc->state, GameController::PLAYING);
        ended += " " + std::to_string(w.wave);
        f.h.press(DIK_F8);
        ASSERT_EQ(f.gc->state, GameController::WAVE_WON) << "F8 wins the wave at once";
        f.h.frames(2);
      }
      EXPECT_EQ(bBombWent, w.wave == 23) << "the pilots' fire reached the bomb";
      std::printf("seed %08x: wave %d over after %.1f s, %d of %d killed\n", seed, w.wave, f.gc->time - started,
                  f.gc->waveStats.enemiesKilled, f.gc->waveStats.enemiesSpawned);
      EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.wave == 23 ? 53 : 81) << "the bundle at least";
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
      f.holdStill();
      f.h.run(8.0);
      wavetest::dropUndrawnDebris(f);
      wavetest::letEffectsPlayOut(f, 5.0);
      wavetest::dropLeftoverBursts(f);
      wavetest::clearShots(f);
      for (PlayerInfo* p : f.players())
        for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      EXPECT_GT(totalScore(f), before);
      for (GameController* copy : f.controllers()) {
        EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
        EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "the bundle keeps the upright view";
      }
      EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
    }
  }
  std::printf("waves ended with F8:%s\n", ended.empty() ? " none" : ended.c_str());
  RecordProperty("WavesEndedWithF8", ended);
}
