// The astronaut in play on a server and its clients: its hit points split into five stages
// that change the suit's parts on every peer, one hit takes at most 1000, it fires bursts of
// bolts whose headings every peer draws alike, a hit pushes it back even when it kills, the
// clients alone shed debris and feathers (only at high detail) and every death drops five
// pieces of food.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "BoxField.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/SmoothCamera.h"
#include "game/app/GameState.h"
#include "game/pickups/CollectibleFood.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/TimedEmitter.h"
#include "game/projectiles/BulletBolt.h"
#include "game/core/GameResources.h"

using enemytest::BoxField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Skin* frame(int i) { return findSkin(("astronaut:" + std::to_string(i)).c_str()); }

// The attack timer would fire bursts at random moments: the tests give the orders.
void stopTimer(Astronaut* a) { a->attackIntervalMin = 0.0; }

// The bursts in a layer that hold a particle of the kind: debris pieces, or the emitters of
// a smoke trail.
template <class Particle>
int burstsWith(OxaBase* layer) {
  int n = 0;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) {
    auto* burst = dynamic_cast<ParticleBurst*>(static_cast<OxaBase*>(it.current));
    if (!burst) continue;
    bool has = false;
    for (ChildIterator p(burst); !p.bEnd && !has; p.advance())
      has = dynamic_cast<Particle*>(static_cast<OxaBase*>(p.current)) != nullptr;
    n += has;
  }
  return n;
}

int foodOfType(OxaBase* layer, int32_t type) {
  int n = 0;
  for (ChildIterator it(layer); !it.bEnd; it.advance())
    if (auto* food = dynamic_cast<CollectibleFood*>(static_cast<OxaBase*>(it.current))) n += food->foodType == type;
  return n;
}

}  // namespace

// Planet 0: 2000 hit points, a stage every 400 lost. The body shows frame 1 from stage 1; the
// first limb sprite changes at stage 2, the second at stage 3.
TEST(AstronautPeers, StagesChangeTheSuitOnEveryPeer) {
  BoxField f(1);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
  Astronaut* a = f.makeBox<Astronaut>({0, 100, 0});
  stopTimer(a);
  const struct {
    int32_t damage, hitPointsLeft, stage, body, first, second;
  } steps[] = {
      {0, 2000, 0, 0, 3, 4},  {399, 1601, 0, 0, 3, 4}, {1, 1600, 1, 1, 3, 4},
      {400, 1200, 2, 1, 5, 4}, {399, 801, 2, 1, 5, 4},  {1, 800, 3, 1, 5, 6},
  };
  for (const auto& s : steps) {
    if (s.damage > 0) f.hit(a, ships[0], s.damage);
    f.frames(2);
    for (Astronaut* copy : f.copies(a)) {
      EXPECT_EQ(copy->maxHitPoints, 2000);
      EXPECT_EQ(copy->hitPoints, s.hitPointsLeft) << s.damage;
      EXPECT_EQ(copy->damageStage, s.stage) << s.hitPointsLeft;
      EXPECT_EQ(copy->body.pSkin, frame(s.body)) << s.hitPointsLeft;
      EXPECT_EQ(copy->limbSprites[0].pSkin, frame(s.first)) << s.hitPointsLeft;
      EXPECT_EQ(copy->limbSprites[1].pSkin, frame(s.second)) << s.hitPointsLeft;
      EXPECT_EQ(copy->pSkin, nullptr) << "the astronaut's own skin stays empty";
    }
  }
  f.run(6.0);  // the clients' own debris, which sits in the layers, plays out
  EXPECT_EQ(f.h.divergence(), "");
}

// One hit takes at most 1000; at 400 left the last stage shows body frame 2.
TEST(AstronautPeers, CappedHitsAndTheLastStage) {
  BoxField f(1);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
  Astronaut* a = f.makeBox<Astronaut>({0, 100, 0});
  stopTimer(a);
  f.hit(a, ships[0], 5000);
  f.frames(2);
  for (Astronaut* copy : f.copies(a)) {
    EXPECT_EQ(copy->hitPoints, 1000);
    EXPECT_EQ(copy->damageStage, 2);
  }
  f.hit(a, ships[0], 600);
  f.frames(2);
  for (Astronaut* copy : f.copies(a)) {
    EXPECT_EQ(copy->hitPoints, 400);
    EXPECT_EQ(copy->damageStage, 4);
    EXPECT_EQ(copy->body.pSkin, frame(2));
    EXPECT_EQ(copy->limbSprites[0].pSkin, frame(5));
    EXPECT_EQ(copy->limbSprites[1].pSkin, frame(6));
  }
  f.run(6.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// Three bolts a burst, each a yellow energy bolt at 256 units a second in a heading drawn
// from the shared generator: every peer makes the same bolts under the same ids.
TEST(AstronautPeers, BurstsOfBoltsAgreeOnEveryPeer) {
  BoxField f(2);
  f.giveShips({{0, -250, 0}, {200, -250, 0}});
  Astronaut* a = f.makeBox<Astronaut>({0, 0, 0});
  stopTimer(a);
  f.asServer([&] {
    for (int i = 0; i < 3; ++i) Enemy::attack(a, a->position, 0);
  });
  f.frames(1);
  std::vector<float> headings;
  for (ChildIterator it(f.gc->enemyShotLayer); !it.bEnd; it.advance()) {
    auto* bolt = dynamic_cast<BulletBolt3a*>(static_cast<OxaBase*>(it.current));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->speed, Astronaut::BOLT_SPEED);
    EXPECT_EQ(bolt->color, 0xffffff00u);
    headings.push_back(bolt->angle);
    for (BulletBolt3a* copy : f.copies(bolt)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_FLOAT_EQ(copy->angle, bolt->angle);
    }
  }
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_FALSE(headings[0] == headings[1] && headings[1] == headings[2]) << "each bolt draws its own heading";
  EXPECT_EQ(f.h.divergence(), "");
}

// The attack timer left on: a burst of three 0.25 s apart, then a pause of 1 to 5 s.
TEST(AstronautPeers, TimerFiresBurstsOfThree) {
  BoxField f(1);
  f.makeBox<Astronaut>({0, 100, 0});
  std::vector<int> shotsPerFrame;
  std::set<int32_t> seen;
  for (int i = 0; i < 1200; ++i) {
    f.frames(1);
    for (ChildIterator it(f.gc->enemyShotLayer); !it.bEnd; it.advance())
      if (dynamic_cast<BulletBolt3a*>(static_cast<OxaBase*>(it.current)) &&
          seen.insert(static_cast<OxaBase*>(it.current)->objectUID).second)
        shotsPerFrame.push_back(i);
  }
  ASSERT_GE(shotsPerFrame.size(), 6u) << "at least two bursts in twelve seconds";
  // Shots of one burst are 25 frames apart; bursts at least 100 frames.
  EXPECT_NEAR(shotsPerFrame[1] - shotsPerFrame[0], 25, 2);
  EXPECT_NEAR(shotsPerFrame[2] - shotsPerFrame[1], 25, 2);
  EXPECT_GE(shotsPerFrame[3] - shotsPerFrame[2], 98);
  EXPECT_LE(shotsPerFrame[3] - shotsPerFrame[2], 502);
}

// A hit pushes the astronaut back from the hit point by 8 units on every peer, killing or not,
// and the clients shake its limbs; the killing hit changes no part. (The hit is sent without
// the death that follows it, so every peer's copy can be looked at.)
TEST(AstronautPeers, KillingHitStillPushesButChangesNoPart) {
  BoxField f(2);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}, {200, -200, 0}});
  Astronaut* a = f.makeBox<Astronaut>({0, 100, 0});
  stopTimer(a);
  f.asServer([&] {
    a->hitPoints = 100;
    Enemy::onHit(a, ships[0], Vector3(a->position.x, a->position.y - 5.0f, 0.0f), true);
  });
  f.frames(1);
  const std::vector<Astronaut*> copies = f.copies(a);
  for (size_t k = 0; k < copies.size(); ++k) {
    EXPECT_NEAR(copies[k]->recoilOffset.from.y, 8.0f, 0.05f) << k;
    EXPECT_NEAR(copies[k]->recoilOffset.from.x, 0.0f, 0.05f) << k;
    EXPECT_EQ(copies[k]->damageStage, 0) << k;
    EXPECT_EQ(copies[k]->body.pSkin, frame(0)) << k;
  }
  EXPECT_EQ(copies[0]->hurt, 0.0f) << "the server shakes no limbs";
  for (size_t k = 1; k < copies.size(); ++k) EXPECT_GT(copies[k]->hurt, 0.9f) << k;
  f.run(1.0);
  for (Astronaut* copy : copies) EXPECT_EQ(copy->recoilOffset.value, Vector3(0, 0, 0)) << "back in a quarter second";
}

// Every death drops five pieces of food of kind 16 (food type 0) besides the random drops.
TEST(AstronautPeers, EveryDeathDropsFiveFood) {
  BoxField f(2);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}, {200, -200, 0}});
  Astronaut* a = f.makeBox<Astronaut>({0, 100, 0});
  stopTimer(a);
  const uint32_t id = static_cast<uint32_t>(a->objectUID);
  for (int i = 0; i < 3; ++i) f.hit(a, ships[0], 1000);
  f.frames(3);
  EXPECT_FALSE(f.alive(a, id));
  for (GameController* gc : f.controllers()) EXPECT_EQ(foodOfType(gc->collectibleLayer, 0), 5);
  f.run(10.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// A stage change sheds debris and a death feathers only at high detail; the smoke trail of the
// death and the shake come at both, and never on the server.
TEST(AstronautPeers, DebrisAndFeathersOnlyAtHighDetail) {
  for (int detail : {0, 1}) {
    BoxField f(1);
    gameState->settings.detail = detail;
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
    Astronaut* a = f.makeBox<Astronaut>({0, 100, 0});
    stopTimer(a);
    const std::vector<GameController*> gcs = f.controllers();
    const int debris = burstsWith<DebrisParticle>(gcs[1]->topEffectLayer);
    f.hit(a, ships[0], 400);
    f.frames(1);
    EXPECT_EQ(a->damageStage, 1);
    EXPECT_EQ(burstsWith<DebrisParticle>(gcs[1]->topEffectLayer) - debris, detail >= 1 ? 1 : 0) << detail;
    EXPECT_EQ(burstsWith<DebrisParticle>(gcs[0]->topEffectLayer), 0);
    f.run(3.0);
    EXPECT_EQ(burstsWith<TimedEmitter>(gcs[1]->topEffectLayer), 0);
    f.hit(a, ships[0], 1000);
    f.hit(a, ships[0], 1000);
    f.frames(1);
    EXPECT_EQ(burstsWith<TimedEmitter>(gcs[1]->topEffectLayer), 1) << "the death's smoke trail, detail " << detail;
    EXPECT_EQ(burstsWith<TimedEmitter>(gcs[0]->topEffectLayer), 0);
    EXPECT_EQ(BoxField::count<FeatherParticle>(gcs[1]->topEffectLayer), detail >= 1 ? 5 : 0) << detail;
    EXPECT_EQ(BoxField::count<FeatherParticle>(gcs[0]->topEffectLayer), 0);
    EXPECT_NEAR(gcs[1]->gameCamera()->shakeStrength, 0.05, 1e-4);
    EXPECT_NEAR(gcs[1]->gameCamera()->shakeDuration, 1.0, 1e-4);
    EXPECT_EQ(gcs[0]->gameCamera()->shakeDuration, 0.0);
  }
}

// With the sequence facing its heading (mode 5) the astronaut is drawn turned by a quarter
// turn back from the sequence's rotation; in other modes it takes the rotation as it is.
TEST(AstronautPeers, FacingTheHeadingTurnsItBack) {
  for (int32_t mode : {1, 5}) {
    BoxField f(1);
    Astronaut* a = f.makeBox<Astronaut>({0, 0, 0});
    stopTimer(a);
    f.asServer([&] {
      MoverSequence::setFacingMode(a->getMoverSequence(), mode);
      MoverSequence::placeAt(a->getMoverSequence(), Vector3(10, 20, 0), 1.0f, nullptr);
    });
    f.frames(3);
    for (Astronaut* copy : f.copies(a)) {
      const float r = copy->getMoverSequence()->rotation;
      EXPECT_FLOAT_EQ(copy->rotation.z, mode == 5 ? r - PI / 2 : r) << mode;
      // The bob runs along the turned up direction, four units at most.
      const Vector3 d = copy->position - copy->getMoverSequence()->position;
      EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 4.0f + 1e-3f);
      EXPECT_NEAR(d.x * std::cos(copy->rotation.z) + d.y * std::sin(copy->rotation.z), 0.0f, 1e-3f) << mode;
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The limbs swing between -pi/4 and 5 pi/16 over the cycle and shake by a quarter radian after
// a hit.
TEST(AstronautLimbs, BendOverTheCycle) {
  const struct {
    float c, hurt;
    double t;
    float bend;
  } cases[] = {
      {1.0f, 0.0f, 0.0, 0.9817477f},   {-1.0f, 0.0f, 0.0, -0.7853982f}, {0.0f, 0.0f, 0.0, 0.0981748f},
      {-1.0f, 1.0f, 0.0, -0.5353982f}, {-1.0f, 1.0f, PI / 64.0, -1.0353982f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Astronaut::limbBend(c.c, c.hurt, c.t), c.bend, 1e-5f) << c.c << " " << c.t;
}
