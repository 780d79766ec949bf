#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "game/GameHarness.h"
#include "game/movers/MoverSequence.h"
#include "game/weapons/ShotTestSupport.h"

using armedtest::ArmedSession;
using gametest::GameHarness;
using sessiontest::TestGameObject;
using weapontest::fireOnce;
using weapontest::playerShotIds;
using weapontest::setWeapon;

namespace {

// The type's fixed period and heat cost, the same at every level.
struct GiftType {
  int32_t type;
  double period;
  float cost;
};
constexpr GiftType GIFT_TYPES[] = {{0, 0.25, 0.125f}, {1, 0.35, 0.15f}, {6, 0.3, 0.125f}, {3, 0.095, 0.05f}};

struct Shot {
  int frame;
  float heatBefore, heatAfter;
};

// The frames in which the server's weapon of player 0 made bullets, with the ship's heat just
// before and after.
std::vector<Shot> shotsWhile(ArmedSession& s, int frames, const std::function<bool(int)>& held) {
  std::vector<Shot> shots;
  std::set<int32_t> seen = playerShotIds(s, *s.h.server);
  for (int f = 0; f < frames; ++f) {
    const float heat = s.ship(0)->getHeat();
    s.frame({held(f)});
    bool bFresh = false;
    for (int32_t id : playerShotIds(s, *s.h.server)) bFresh = seen.insert(id).second || bFresh;
    if (bFresh) shots.push_back({f, heat, s.ship(0)->getHeat()});
  }
  return shots;
}

// One frame of cooling and a half-float heat: what a shot of that cost leaves.
float heatAfterShot(float before, float cost) {
  return std::min(1.0f, before + 0.35f * static_cast<float>(GameHarness::FRAME)) - cost;
}

}  // namespace

// Holding the button from a standstill: the first shot at once at half the heat cost, every
// further one the type's firing period (in whole frames) after the previous at full cost,
// whatever the level.
TEST(GiftWeaponCadence, HeldButtonFiresAtOnceThenEveryPeriod) {
  for (const GiftType& g : GIFT_TYPES) {
    for (int32_t level : {0, 10, 20}) {
      SCOPED_TRACE(testing::Message() << "type " << g.type << " level " << level);
      ArmedSession s(1);
      setWeapon(s, g.type, level);
      s.h.run(0.3);
      const std::vector<Shot> shots = shotsWhile(s, 110, [](int) { return true; });
      ASSERT_GE(shots.size(), 3u);
      EXPECT_LE(shots[0].frame, 2) << "the press reaches the server a step late";
      const int gap = static_cast<int>(std::ceil(g.period / GameHarness::FRAME - 1e-9));
      for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i].frame - shots[i - 1].frame, gap) << i;
      const float halfFloatStep = 1.0f / 1024.0f;
      EXPECT_NEAR(shots[0].heatAfter, heatAfterShot(shots[0].heatBefore, g.cost * 0.5f), halfFloatStep);
      for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i].heatAfter, heatAfterShot(shots[i].heatBefore, g.cost), halfFloatStep) << i;
      s.h.run(2.0);
      EXPECT_EQ(s.h.divergence(), "");
    }
  }
}

// A scripted minute with a server and two clients for each pair of types: player 1 flies the
// first and player 2 the second (the ion blaster and the neutron gun, then the fork and the
// gatling gun), both raised through every level from 0 to 20 while they hold fire (let go now
// and then), each shooting at an enemy ahead of it. Every peer makes every bullet in the same
// frame under the same id, every hit lands on every peer, and the peers agree once the
// bullets have left the field.
TEST(GiftWeaponPeers, ScriptedMinuteAtEveryLevelKeepsThePeersInStep) {
  const int32_t pairs[][2] = {{0, 1}, {6, 3}};
  for (const auto& types : pairs) {
    SCOPED_TRACE(testing::Message() << "types " << types[0] << " and " << types[1]);
    ArmedSession s(2);
    std::vector<TestGameObject*> targets;
    s.h.asServer([&] {
      OxaBase* layer = s.controllerOf(*s.h.server)->enemyLayer;
      for (size_t p = 0; p < 2; ++p) {
        const Vector3 at(p == 0 ? -160.0f : 160.0f, -150.0f, 0.0f);
        PlayerObject::teleport(s.ship(p), at);
        targets.push_back(TestGameObject::spawn(layer, true, {at.x, at.y + 220, 0}, {{0, 0, 30}}));
      }
    });
    s.h.frames(2);
    for (size_t p = 0; p < 2; ++p) ASSERT_NEAR(s.ship(p)->position.x, p == 0 ? -160.0f : 160.0f, 1.0f);
    const int levels = 21;
    const int framesPerLevel = static_cast<int>(60.0 / GameHarness::FRAME) / levels;
    std::vector<std::set<int32_t>> seen(s.roles().size());
    int made = 0;
    for (int32_t level = 0; level < levels; ++level) {
      setWeapon(s, types[0], level, 0);
      setWeapon(s, types[1], level, 1);
      for (int f = 0; f < framesPerLevel; ++f) {
        const bool held = f % 100 < 85;
        s.frame({held, held && f % 50 != 7});
        std::vector<std::set<int32_t>> fresh(s.roles().size());
        for (size_t r = 0; r < s.roles().size(); ++r)
          for (int32_t id : playerShotIds(s, *s.roles()[r]))
            if (seen[r].insert(id).second) fresh[r].insert(id);
        made += static_cast<int>(fresh[0].size());
        for (size_t r = 1; r < s.roles().size(); ++r)
          ASSERT_EQ(fresh[r], fresh[0]) << "level " << level << " frame " << f << " peer " << r;
      }
    }
    // At least a shot a second from each gun, at one to seven bullets a shot.
    EXPECT_GE(made, 2 * 60);
    s.h.run(2.0);
    EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
    for (TestGameObject* target : targets) {
      EXPECT_GT(target->damages.size(), 20u);
      for (auto& c : s.h.clients) EXPECT_EQ(s.h.on(*c, target)->damages.size(), target->damages.size());
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// What a shot of the fork gun and of the gatling gun deals goes through the enemy's rule in
// float arithmetic, each bullet truncated on its own. With four players, difficulty 2 and a
// sphere factor of 1.1875 a gatling bullet of the strongest class deals 120 x 1.1875 / 3 / 1.9,
// 25 in decimals but 24.999998 in floats: 24. The others: 70 gives 14, 90 gives 18, the fork's
// 300 gives 62 and 450 gives 93.
TEST(GiftWeaponDamage, ShotDamageByLevelTruncatesInFloat) {
  const struct {
    int32_t type, level, dealt;
  } cases[] = {{3, 0, 14},  {3, 3, 56},  {3, 7, 72},   {3, 10, 96},  {3, 20, 120},
               {6, 0, 62},  {6, 4, 217}, {6, 10, 465}, {6, 20, 589}, {6, -1, 0}};
  ArmedSession s(4, false);
  enemytest::TestEnemy* enemy = weapontest::sturdyEnemy(s, {0, 80, 0}, 70, 1.1875f);
  s.h.frames(2);
  for (NetRole* role : s.roles()) s.controllerOf(*role)->difficulty = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
    const std::vector<int32_t> dealt = weapontest::dealtByOneShot(s, enemy, c.type, c.level, {0, -10, 0}, 0.6);
    for (size_t r = 0; r < dealt.size(); ++r) EXPECT_EQ(dealt[r], c.dealt) << r;
  }
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}
