// A boss's death blast as the bosses hand it to the effects: on a client with a window, the
// rings in the table's order, each of its colour and its size times the scale, turned by its own
// roll of the caller's source, then the big flares, all into the top effects layer; without a
// source the rings are not turned and nothing is drawn. On a headless client nothing is shown,
// but one roll a ring is drawn all the same, so its draws stay as many as the others'.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ControllerWalk.h"
#include "engine/core/ChildIterator.h"
#include "game/core/GameResources.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameController.h"

using controllertest::Walk;
using gametest::SessionHarness;

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr enemy_services::BlastRing RINGS[] = {{0xFFFF8000, 1000.0f, 1.0}, {0xFFFFCC00, 750.0f, 0.75}};
constexpr enemy_services::BlastFlare FLARES[] = {{0xFFFF0000, 16.0f}, {0xFFFFFF00, 12.0f}};
constexpr float SCALE = 0.5f;

// The source's draws so far; its k-th draw (from 1) is k / 8.
int draws = 0;
float countedFraction() { return float(++draws) / 8.0f; }

std::vector<OxaBase*> effectsOf(GameController* gc) {
  std::vector<OxaBase*> out;
  for (ChildIterator it(gc->topEffectLayer); !it.bEnd; it.advance()) out.push_back(static_cast<OxaBase*>(it.current));
  return out;
}

}  // namespace

TEST(BossDeathBlast, RingsTurnedByTheirOwnRollsThenTheFlaresOnlyWhereAPictureIsDrawn) {
  struct Case {
    SessionHarness::Display display;
    float (*fraction)();
  };
  for (const Case& c : {Case{SessionHarness::WINDOW, countedFraction}, Case{SessionHarness::WINDOW, nullptr},
                        Case{SessionHarness::HEADLESS, countedFraction}}) {
    const bool bPicture = c.display == SessionHarness::WINDOW;
    SCOPED_TRACE(testing::Message() << (bPicture ? "window" : "headless") << (c.fraction ? ", turned" : ", not turned"));
    Walk w(false, c.display);
    NetRole& client = *w.h.clients[0];
    client.makeCurrent();
    GameController* gc = GameController::current();
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(hasGraphicsDevice(), bPicture);
    const size_t before = effectsOf(gc).size();
    draws = 0;
    enemy_services::blastIntoEffects(Vector3(10.0f, 20.0f, 0.0f), SCALE, "ringC:0", RINGS, c.fraction, FLARES, 2.0);
    const std::vector<OxaBase*> after = effectsOf(gc);
    NetRole::clearCurrent();
    EXPECT_EQ(draws, c.fraction ? 2 : 0) << "one roll a ring";
    if (!bPicture) {
      EXPECT_EQ(after.size(), before) << "nothing shown";
      continue;
    }
    ASSERT_EQ(after.size(), before + 4);
    for (size_t k = 0; k < 2; ++k) {
      auto* ring = dynamic_cast<ExplosionRing*>(after[before + k]);
      ASSERT_NE(ring, nullptr) << "ring " << k;
      EXPECT_EQ(ring->color, RINGS[k].colour);
      EXPECT_FLOAT_EQ(ring->radius, RINGS[k].size * SCALE);
      EXPECT_EQ(ring->rate, RINGS[k].rate);
      EXPECT_EQ(ring->position.x, 10.0f);
      EXPECT_EQ(ring->position.y, 20.0f);
      EXPECT_FLOAT_EQ(ring->rotation.z, c.fraction ? TWO_PI * float(k + 1) / 8.0f : 0.0f) << "ring " << k;
    }
    for (size_t k = 0; k < 2; ++k) {
      auto* flare = dynamic_cast<FlareSprite*>(after[before + 2 + k]);
      ASSERT_NE(flare, nullptr) << "flare " << k;
      EXPECT_EQ(flare->color, FLARES[k].colour);
      EXPECT_FLOAT_EQ(flare->startScale, FLARES[k].size * SCALE);
      EXPECT_EQ(flare->rate, 2.0);
    }
  }
}
