// The crab's waves on a server and two clients: wave 19 under two seeds played to the crab's
// death (the ship's cry, the boss start, the fight, the drops and points of the death, the end
// of the wave), a minute of crabs B and C in step, and a client that joins in the middle of the
// fight and takes the crab's stage, time in it and arms from the state copy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "engine/core/Oxa.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaGraphics.h"
#include "game/bosses/crab/BossCrabA.h"
#include "game/bosses/crab/BossCrabB.h"
#include "game/bosses/crab/BossCrabC.h"
#include "game/bosses/crab/CrabSegment.h"
#include "game/bosses/crab/CrabTentacleLaunch.h"
#include "game/core/HitSphere.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/bosses/crab/WaveBossCrabA.h"
#include "game/bosses/crab/WaveBossCrabB.h"
#include "game/bosses/crab/WaveBossCrabC.h"
#include "platform/window/MainWindow.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

struct CrabWaveField : bosswavetest::BossWaveField {
  using BossWaveField::BossWaveField;
  // The crab's fight held (stage 0 starts nothing) until its arms have ended their cycles and
  // beams, then the clients' own effects gone, so the peers can be compared: the clients spin
  // the thrown birds on their own.
  std::string holdAndCompare(BossCrab* crab) {
    h.asServer([&] { OxaBase::netGotoState(crab, 0, 0.0); });
    h.run(14.0);
    wavetest::letEffectsPlayOut(*this, 5.0);
    wavetest::dropLeftoverBursts(*this);
    const std::string d = h.divergence();
    return d.empty() ? d : wavetest::whatDiverges(*this);
  }
};

}  // namespace

// Wave 19 under two seeds: a boss wave of its own title on every peer, the crab flies in and
// fights through both its stages; shot down by the first player's ship it drops its power-up
// and ten coins, gives 80,000 points times the difficulty's factor, and the wave ends. Ids,
// poses, scores and generators agree after it.
TEST(CrabWavePeers, WaveNineteenPlaysToTheCrabsDeath) {
  for (const uint32_t seed : {1u, 20261228u}) {
    SCOPED_TRACE(seed);
    CrabWaveField f(seed);
    ASSERT_TRUE(f.play(19));
    wavetest::expectWaveOnEveryPeer<WaveBossCrabA>(f, {.title = tid::WAVEBOSSCRABA, .bBoss = true, .bKillBonus = false});
    BossCrabA* crab = f.first<BossCrabA>();
    ASSERT_NE(crab, nullptr);
    for (BossCrabA* copy : f.copies(crab)) ASSERT_NE(copy, nullptr);
    f.h.run(22.0);  // both stages of the cycle
    EXPECT_EQ(crab->state, BossCrabA::VOLLEYS);
    EXPECT_EQ(f.gc->state, 7) << "the wave plays while the crab lives";
    PlayerInfo* killer = f.players()[0];
    const int32_t before = killer->score;
    auto* ship = dynamic_cast<GameObject*>(killer->ship.get());
    auto* sphere = static_cast<HitSphere*>(crab->hitSpheres.getFirstChild());
    f.h.asServer([&] { HitSphere::damageOwner(sphere, ship, 100000000, 0, crab->position.x, crab->position.y, 0); });
    f.h.frames(2);
    const int32_t factor[] = {1, 3, 9};
    EXPECT_EQ(killer->score - before, 80000 * factor[f.gc->difficulty]);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(wavetest::childrenOf<BossCrab>(gc->enemyLayer).size(), 0u);
      EXPECT_GE(wavetest::childrenOf<CollectiblePowerup>(gc->collectibleLayer).size(), 1u);
      EXPECT_EQ(wavetest::childrenOf<CollectibleCoin>(gc->collectibleLayer).size(), 10u);
    }
    EXPECT_TRUE(f.runToState(8, 200)) << "the wave is won once the crab and its arms are gone";
    bosswavetest::settleAfterTheFight(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// A minute of crab B (wave 49) and of crab C (wave 89, at the wide zoom) keeps every peer in
// step: the same arms in the same poses, the same beams and birds, the same generators.
TEST(CrabWavePeers, AMinuteOfCrabsBAndCKeepsStep) {
  struct Case {
    int32_t wave;
    float zoom;
    int32_t title;
  } cases[] = {{49, 1.0f, tid::WAVEBOSSCRABB}, {89, 1.5f, tid::WAVEBOSSCRABC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    CrabWaveField f(7u);
    ASSERT_TRUE(f.play(c.wave));
    wavetest::expectWaveOnEveryPeer<Wave>(f, {.title = c.title, .zoom = c.zoom, .bBoss = true, .bKillBonus = false});
    BossCrab* crab = c.wave == 49 ? static_cast<BossCrab*>(f.first<BossCrabB>()) : static_cast<BossCrab*>(f.first<BossCrabC>());
    ASSERT_NE(crab, nullptr);
    for (int s = 0; s < 6; ++s) {
      // The fight, not the pilots' survival, is under test: lives are topped up.
      for (PlayerInfo* p : f.players())
        if (p->lives < 3) f.h.asServer([&] { PlayerInfo::setLives(p, 5); });
      f.h.run(10.0);
      EXPECT_EQ(f.h.divergence().find("generators"), std::string::npos) << "after " << (s + 1) * 10 << " s";
    }
    EXPECT_EQ(f.gc->state, 7);
    EXPECT_EQ(f.holdAndCompare(crab), "");
  }
}

// A client that joins in the middle of crab A's fight takes the crab's stage, the time in it and
// its arms (each arm's cycle too) from the state copy, and then keeps step with the others.
TEST(CrabWavePeers, ClientJoiningMidFightTakesTheCycleFromTheCopy) {
  CrabWaveField f(3u);
  ASSERT_TRUE(f.play(19));
  BossCrabA* crab = f.first<BossCrabA>();
  ASSERT_NE(crab, nullptr);
  f.h.run(9.3);
  auto* late = f.h.join("P3");
  ASSERT_NE(late, nullptr);
  BossCrabA* mine = f.h.on(*late, crab);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->state, crab->state);
  EXPECT_NEAR(mine->timeInState, crab->timeInState, 0.05);
  for (int i = 0; i < 4; ++i) {
    auto* arm = dynamic_cast<CrabTentacleLaunch*>(crab->tentacles[size_t(i)].get());
    ASSERT_NE(arm, nullptr) << i;
    EXPECT_EQ(mine->tentacles[size_t(i)].get(), f.h.on(*late, arm)) << i;
    auto* myArm = f.h.on(*late, arm);
    EXPECT_EQ(myArm->state, arm->state) << i;
    EXPECT_EQ(myArm->throwsLeft, arm->throwsLeft) << i;
    EXPECT_EQ(myArm->speed, arm->speed) << i;
  }
  f.h.run(12.0);  // into the next stage and back
  // The first two clients keep step in everything; the late one in the crab's fight: its
  // stage, the arms' cycles and every link's angle (the states of the crab's movement are
  // rounded in the copy it took).
  f.h.run(3.0);
  EXPECT_EQ(mine->state, crab->state);
  EXPECT_NEAR(mine->timeInState, crab->timeInState, 0.02);
  for (int i = 0; i < 4; ++i) {
    auto* arm = dynamic_cast<CrabTentacleLaunch*>(crab->tentacles[size_t(i)].get());
    auto* myArm = f.h.on(*late, arm);
    EXPECT_EQ(myArm->state, arm->state) << i;
    EXPECT_NEAR(myArm->timeInState, arm->timeInState, 0.02) << i;
    for (BasicLink *l = arm->firstChild, *m = myArm->firstChild; l && m; l = l->next, m = m->next)
      EXPECT_NEAR(static_cast<CrabSegment*>(m)->rotation.z, static_cast<CrabSegment*>(l)->rotation.z, 2e-3f) << i;
  }
  f.h.asServer([&] { OxaBase::netGotoState(crab, 0, 0.0); });
  f.h.run(14.0);
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(f.h.firstDivergence(*f.h.clients[i]), "") << "client " << i + 1;
  // The late one holds the same objects and generator; its crab moves from the rounded copy of
  // its path's progress, within a fraction of a unit of the server's.
  EXPECT_EQ(f.h.firstDivergence(*late, false), "");
  EXPECT_NEAR(mine->position.x, crab->position.x, 0.5f);
  EXPECT_NEAR(mine->position.y, crab->position.y, 0.5f);
}

// A client that draws the crab culls what lies outside its view, and the crab starts out of
// sight above the field: its arms still follow the body in as it glides to its post, and are
// drawn around it there.
TEST(CrabLook, ArmsFollowTheBodyIntoViewOnAClientThatDrawsIt) {
  CrabWaveField f(3u);
  f.h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
  ASSERT_TRUE(f.play(19));
  BossCrabA* crab = f.h.on(*f.h.clients[0], f.first<BossCrabA>());
  ASSERT_NE(crab, nullptr);
  GameController* view = f.h.rootOf(*f.h.clients[0])->gameController;
  ASSERT_NE(view->camera, nullptr);
  OxaGraphics* gfx = f.h.env.engine->pOxaGraphics;
  // The glide to the post and a few seconds of the fight, drawn as the game draws each frame.
  for (int i = 0; i < 600; ++i) {
    f.h.frame();
    f.h.env.engine->pCurrentContext = view;
    gfx->dxDevice->BeginScene();
    crab->render();
    gfx->dxDevice->EndScene();
    f.h.env.engine->pCurrentContext = nullptr;
  }
  for (int i = 0; i < 4; ++i) {
    auto* arm = dynamic_cast<CrabTentacle*>(crab->tentacles[size_t(i)].get());
    ASSERT_NE(arm, nullptr) << i;
    const float dx = arm->xform._41 - crab->position.x, dy = arm->xform._42 - crab->position.y;
    EXPECT_LT(std::hypot(dx, dy), 150.0f) << "arm " << i << " at (" << arm->xform._41 << ", " << arm->xform._42
                                          << "), the body at (" << crab->position.x << ", " << crab->position.y << ")";
    EXPECT_TRUE(arm->bVisible) << i;
    for (BasicLink* l = arm->firstChild; l; l = l->next) EXPECT_TRUE(static_cast<CrabSegment*>(l)->bVisible) << i;
  }
  delete f.h.env.engine->pOxaGraphics;
  f.h.env.engine->pOxaGraphics = nullptr;
  platform::destroyMainWindow();
  EXPECT_EQ(f.holdAndCompare(f.first<BossCrabA>()), "");
}
