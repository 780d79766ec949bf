// Both forms of the bundle (23, and 81 built from its row by class id at zoom 1.5) played by
// the scripted pilots on a server and two clients, for two seeds of the replicated generator:
// the ships steer under the nearest enemy, away from the shots, and fire their machine guns; a
// wave not won in its time is ended with F8, and the test names it. In wave 23 the pilots'
// fire reaches the bomb at the centre sooner or later: it goes off, and its shockwave is the
// player's whose shot or ship was at it. After each wave the peers hold the same objects, poses,
// scores, view angles and generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "game/waves/PilotRun.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyGroup.h"
#include "game/projectiles/Shockwave.h"
#include "game/waves/classic/WaveRecursiveBall.h"

using wavetest::childrenOf;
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
  wavetest::FirstDraws draws;
  for (uint32_t seed : {0x5eed0023u, 0x20261229u}) {
    SCOPED_TRACE(seed);
    wavetest::PilotRun run(seed);
    WaveField& f = run.f;
    for (const auto& w : waves) {
      SCOPED_TRACE(w.wave);
      draws.expectOther(f, w.wave);
      // Built by its class id from the row.
      ASSERT_NO_FATAL_FAILURE(run.start(w.wave, WaveRecursiveBall::staticRuntimeClass(), w.wave == 23 ? 0 : 1));
      for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->zoom, w.zoom);
      auto* root = dynamic_cast<EnemyGroup*>(f.gc->enemyLayer->getFirstChild());
      ASSERT_NE(root, nullptr);
      Bomb* bomb = dynamic_cast<Bomb*>(root->getFirstChild());
      EXPECT_EQ(bomb != nullptr, w.wave == 23);
      const uint32_t bombId = bomb ? uint32_t(bomb->objectUID) : 0;

      // The players at the bomb as each frame begins, and the frame it was shot in.
      auto liveBomb = [&] { return bombId ? dynamic_cast<Bomb*>(f.h.server->findObject(bombId)) : nullptr; };
      Bomb* live = liveBomb();
      std::set<OxaBase*> atTheBomb;
      if (live) atTheBomb = playersNear(f, live->position, 80.0f);
      bool bBombWent = false;
      const auto checkFrame = [&] {
        if (live && !f.h.server->findObject(bombId)) {
          // Its end, in the frame it was shot: one shockwave of 300, the shooter's.
          bBombWent = true;
          const std::vector<Shockwave*> blasts = childrenOf<Shockwave>(f.gc->playerShotLayer);
          ASSERT_EQ(blasts.size(), 1u);
          EXPECT_EQ(blasts[0]->maxRadius, 300.0f);
          EXPECT_TRUE(atTheBomb.count(blasts[0]->playerOwner.get())) << "the blast is the shooter's";
          std::printf("seed %08x: the bomb went off after %.1f s\n", seed, f.gc->time - run.started);
        }
        live = liveBomb();
        if (live) atTheBomb = playersNear(f, live->position, 80.0f);
      };
      ASSERT_NO_FATAL_FAILURE(run.flyOrEnd(w.seconds, checkFrame));
      EXPECT_EQ(bBombWent, w.wave == 23) << "the pilots' fire reached the bomb";
      EXPECT_GE(f.gc->waveStats.enemiesSpawned, w.wave == 23 ? 53 : 81) << "the bundle at least";
      EXPECT_GT(f.gc->waveStats.enemiesKilled, 0) << "the pilots shot some";
      ASSERT_NO_FATAL_FAILURE(run.settle(0.0, true));
      for (GameController* copy : f.controllers())
        EXPECT_FLOAT_EQ(copy->viewAngle.value, 1.5707964f) << "the bundle keeps the upright view";
      run.expectPeersAlike();
    }
  }
}
