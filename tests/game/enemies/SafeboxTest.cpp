// The safebox in play on a server and its clients: its hit points split into one stage per
// frame of its picture, every peer shows the frame of its stage, the clients alone make the
// sparks, debris, clank and shake of a stage change, it rolls at a shared random rate and a
// state copy with a spin no honest server sends is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BoxField.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/PlayerInfo.h"

using enemytest::BoxField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Skin* frameOf(Safebox* box, int i) { return box->pBoxTexture->skins[static_cast<size_t>(i)]; }

}  // namespace

// Planet 0: 5000 hit points in five stages of 1000. Each hit's remaining hit points give the
// stage on every peer, and every peer shows that stage's frame.
TEST(SafeboxPeers, StageAndFrameFollowTheHitPoints) {
  BoxField f(1);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
  Safebox* box = f.makeBox<Safebox>({0, 100, 0});
  for (Safebox* copy : f.copies(box)) {
    EXPECT_EQ(copy->maxHitPoints, 5000);
    EXPECT_EQ(copy->hitPoints, 5000);
    EXPECT_EQ(copy->classprop_numDamageStages, f.session->media->frames("safebox"));
    EXPECT_EQ(copy->pSkin, frameOf(copy, 0));
  }
  const struct {
    int32_t damage, hitPointsLeft, stage;
  } steps[] = {
      {999, 4001, 0}, {1, 4000, 1}, {1500, 2500, 2}, {500, 2000, 3}, {999, 1001, 3}, {1000, 1, 4},
  };
  for (const auto& s : steps) {
    f.hit(box, ships[0], s.damage);
    f.frames(2);
    for (Safebox* copy : f.copies(box)) {
      EXPECT_EQ(copy->hitPoints, s.hitPointsLeft) << s.hitPointsLeft;
      EXPECT_EQ(copy->damageStage, s.stage) << s.hitPointsLeft;
      EXPECT_EQ(copy->pSkin, frameOf(copy, s.stage)) << s.hitPointsLeft;
    }
  }
  f.run(6.0);  // the clients' own sparks and debris, which sit in the layers, play out
  EXPECT_EQ(f.h.divergence(), "");
}

// A stage change makes sparks only at high detail, debris at both, and shakes the clients'
// views; the server shows nothing. A hit inside a stage makes nothing.
TEST(SafeboxPeers, StageChangeEffectsByDetail) {
  for (int detail : {0, 1}) {
    BoxField f(2);
    gameState->settings.detail = detail;
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}, {100, -200, 0}});
    Safebox* box = f.makeBox<Safebox>({0, 100, 0});
    std::vector<int> before;
    for (GameController* gc : f.controllers()) before.push_back(BoxField::count<ParticleBurst>(gc->topEffectLayer));
    // Two players share the damage (1400 / 1.3 is 1076): the box enters stage 1 at 3924.
    f.hit(box, ships[0], 1400);
    f.frames(1);
    const std::vector<GameController*> gcs = f.controllers();
    EXPECT_EQ(box->damageStage, 1);
    EXPECT_EQ(BoxField::count<ParticleBurst>(gcs[0]->topEffectLayer), before[0]) << "the server shows nothing";
    EXPECT_EQ(gcs[0]->gameCamera()->shakeDuration, 0.0);
    for (size_t k = 1; k < gcs.size(); ++k) {
      EXPECT_EQ(BoxField::count<ParticleBurst>(gcs[k]->topEffectLayer) - before[k], detail >= 1 ? 2 : 1)
          << "detail " << detail << ", client " << k;
      EXPECT_NEAR(gcs[k]->gameCamera()->shakeStrength, 0.025, 1e-4);
      EXPECT_NEAR(gcs[k]->gameCamera()->shakeDuration, 0.5, 1e-4);
    }
    std::vector<int> afterStage;
    for (GameController* gc : gcs) afterStage.push_back(BoxField::count<ParticleBurst>(gc->topEffectLayer));
    f.hit(box, ships[1], 10);
    f.frames(1);
    EXPECT_EQ(box->damageStage, 1);
    for (size_t k = 0; k < gcs.size(); ++k)
      EXPECT_EQ(BoxField::count<ParticleBurst>(gcs[k]->topEffectLayer), afterStage[k]) << "a hit inside the stage";
    f.frames(400);  // the bursts play out and leave the layers
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The roll speed comes from the two shared draws: the side decides the sign, and a draw of 0
// is the fastest spin.
TEST(SafeboxSpin, RateFromTheSharedDraws) {
  const struct {
    int32_t side;
    float draw, rate;
  } cases[] = {
      {1, 0.0f, -PI / 2}, {0, 0.0f, PI / 2}, {1, PI / 2, 0.0f}, {0, PI, -PI / 2}, {1, PI * 0.75f, PI / 4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Safebox::spinRateOf(c.side, c.draw), c.rate, 1e-6f) << c.side << " " << c.draw;
}

// Every peer draws the same rate, and the box rolls by it each second while its sequence's
// own turn is ignored.
TEST(SafeboxSpin, EveryPeerRollsAlike) {
  BoxField f(2);
  Safebox* box = f.makeBox<Safebox>({50, 50, 0});
  const float start = box->rotation.z;
  f.run(1.0);
  ASSERT_NE(box->spinRate, 0.0f);
  EXPECT_LE(std::fabs(box->spinRate), PI / 2);
  for (Safebox* copy : f.copies(box)) {
    EXPECT_EQ(copy->spinRate, box->spinRate);
    EXPECT_NEAR(copy->position.x, 50.0f, 1e-4f);
    EXPECT_NEAR(copy->position.y, 50.0f, 1e-4f);
  }
  EXPECT_NEAR(box->rotation.z - start, box->spinRate * 1.0f, std::fabs(box->spinRate) * 0.03f + 1e-3f);
  EXPECT_EQ(f.h.divergence(), "");
}

// A state copy with a spin faster than a quarter turn a second, or not a number, is refused
// with a warning and the client keeps its rate.
TEST(SafeboxSpin, StateCopyWithAWildSpinIsRefused) {
  BoxField f(1);
  Safebox* box = f.makeBox<Safebox>({0, 0, 0});
  Safebox* mine = f.copies(box)[1];
  const float kept = mine->spinRate;
  for (float wild : {3.0f, -40.0f, 60000.0f}) {
    const int warnings = f.h.env.countInLog("WARNING: ");
    Packet p;
    f.asServer([&] {
      const float honest = box->spinRate;
      box->spinRate = wild;
      box->serializeState(&p);
      box->spinRate = honest;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok()) << wild;
    EXPECT_EQ(mine->spinRate, kept) << wild;
    EXPECT_EQ(f.h.env.countInLog("WARNING: ") - warnings, 1) << wild;
  }
}
