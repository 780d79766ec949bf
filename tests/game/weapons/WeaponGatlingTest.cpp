/*
 * Checks the gatling gun twice: first the pure table of bullet places that shotPattern gives for a
 * level and shot counter, then real shots fired in a networked session. The second test uses
 * shotPattern as its own expectation, so it relies on the first to pin the numbers and itself
 * proves that the spawned bullets follow them on every peer. A shot is measured by taking the shot
 * ids, firing once, running one frame and collecting the new bullets, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../session/ArmedSession.h"
#include "game/projectiles/BulletFast.h"
#include "game/weapons/ShotTestSupport.h"
#include "game/weapons/WeaponGatling.h"

using armedtest::ArmedSession;
using Place = WeaponGatling::BulletPlace;
using weapontest::fireOnce;
using weapontest::newShots;
using weapontest::playerShotIds;
using weapontest::setWeapon;

namespace {

constexpr int32_t GATLING = 3;

}  // namespace

// The bullets of a shot by level and shot counter: class, forward and lateral offset. The
// single barrel changes sides every shot, the pairs open by 4 units every other shot, the
// centre barrel sways 2, 0, -2, 0 over four shots.
TEST(GatlingGunLevels, BulletsOfAShotByLevel) {
  // Places are compared by index, so the order within a row matters as well as the values: the
  // centre barrel comes first at level 2 but last from level 20. The rows at 19 and 44 repeat the
  // kinds of 10 and 20, which pins that nothing changes in between or beyond.
  const struct {
    int32_t level, count;
    std::vector<Place> bullets;
  } cases[] = {
      {-1, 0, {}},
      {0, 0, {{0, 10, 10}}},
      {0, 1, {{0, 10, -10}}},
      {1, 0, {{0, 10, 8}, {0, 10, -8}}},
      {1, 1, {{0, 10, 12}, {0, 10, -12}}},
      {2, 0, {{0, 10, 2}, {0, 10, 8}, {0, 10, -8}}},
      {2, 1, {{0, 10, 0}, {0, 10, 12}, {0, 10, -12}}},
      {2, 2, {{0, 10, -2}, {0, 10, 8}, {0, 10, -8}}},
      {2, 3, {{0, 10, 0}, {0, 10, 12}, {0, 10, -12}}},
      {3, 0, {{0, 10, 8}, {0, 10, -8}, {0, -15, 16}, {0, -15, -16}}},
      {4, 0, {{1, 10, 8}, {0, 10, -8}, {0, -15, 16}, {0, -15, -16}}},
      {5, 1, {{1, 10, 12}, {1, 10, -12}, {0, -15, 20}, {0, -15, -20}}},
      {6, 0, {{1, 10, 8}, {1, 10, -8}, {1, -15, 16}, {0, -15, -16}}},
      {7, 0, {{1, 10, 8}, {1, 10, -8}, {1, -15, 16}, {1, -15, -16}}},
      {8, 0, {{2, 10, 8}, {1, 10, -8}, {1, -15, 16}, {1, -15, -16}}},
      {9, 0, {{2, 10, 8}, {2, 10, -8}, {1, -15, 16}, {1, -15, -16}}},
      {10, 0, {{2, 10, 8}, {2, 10, -8}, {2, -15, 16}, {2, -15, -16}}},
      {19, 1, {{2, 10, 12}, {2, 10, -12}, {2, -15, 20}, {2, -15, -20}}},
      {20, 0, {{2, 10, 8}, {2, 10, -8}, {2, -15, 16}, {2, -15, -16}, {2, 10, 2}}},
      {44, 2, {{2, 10, 8}, {2, 10, -8}, {2, -15, 16}, {2, -15, -16}, {2, 10, -2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " count " << c.count);
    const std::vector<Place> got = WeaponGatling::shotPattern(c.level, c.count);
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.bullets.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].bulletLevel, c.bullets[i].bulletLevel) << "bullet " << i;
      EXPECT_EQ(got[i].forward, c.bullets[i].forward) << "bullet " << i;
      EXPECT_EQ(got[i].lateral, c.bullets[i].lateral) << "bullet " << i;
    }
  }
}

// Shots on every peer: the level's parallel gatling bullets of their classes (damage 70, 90
// or 120, kind 2) under the same ids, owned by the player, flying at 1000 along the line of
// fire from their barrels; the counter advances and the ship is kicked back on every peer.
TEST(GatlingGunFire, ShotsMakeTheLevelsBulletsOnEveryPeer) {
  // Indexed by a place's bulletLevel, 0 to 2.
  const int32_t damages[] = {70, 90, 120};
  // These levels give one bullet, three with a centre barrel, a mix of classes 2 and 1, and the
  // full five. Each gets a fresh session, so the gun's counter starts at 0 and matches the loop's
  // shot number.
  for (int32_t level : {0, 2, 9, 20}) {
    SCOPED_TRACE(level);
    ArmedSession s(2, false);
    setWeapon(s, GATLING, level);
    const Vector3 muzzle(32, -96, 0);
    const float angle = 1.5f;
    for (int32_t shot = 0; shot < 2; ++shot) {
      // Must be taken before firing, since the new bullets are told apart by ids that are not in
      // this set.
      const std::set<int32_t> before = playerShotIds(s, *s.h.server);
      fireOnce(s, muzzle, angle);
      s.h.frame();
      const std::vector<Bullet*> made = newShots(s, before);
      const std::vector<Place> pattern = WeaponGatling::shotPattern(level, shot);
      ASSERT_EQ(made.size(), pattern.size());
      for (size_t i = 0; i < made.size(); ++i) {
        // Turns the barrel's (forward, lateral) offset by the firing angle and adds the muzzle. At
        // level 0 the first shot's (10, 10) at angle 1.5 gives about (32 + 0.71 - 9.97, -96 + 9.97
        // + 0.71) = (22.73, -85.32).
        const float x = muzzle.x + pattern[i].forward * std::cos(angle) - pattern[i].lateral * std::sin(angle);
        const float y = muzzle.y + pattern[i].forward * std::sin(angle) + pattern[i].lateral * std::cos(angle);
        for (NetRole* role : s.roles()) {
          auto* b = dynamic_cast<BulletGatling*>(s.on(*role, made[i]));
          ASSERT_NE(b, nullptr) << i;
          // Comparing both casts with the expected class also proves that a class 0 bullet is
          // neither subclass, which the cast to BulletGatling alone would let through.
          EXPECT_EQ(dynamic_cast<BulletGatlingLevel1*>(b) != nullptr, pattern[i].bulletLevel == 1) << i;
          EXPECT_EQ(dynamic_cast<BulletGatlingLevel2*>(b) != nullptr, pattern[i].bulletLevel == 2) << i;
          EXPECT_EQ(b->damage, damages[pattern[i].bulletLevel]) << i;
          EXPECT_EQ(b->damageKind, 2);
          EXPECT_EQ(b->playerOwner.get(), s.on(*role, s.records()[0]));
          EXPECT_NEAR(b->angle, angle, 1e-3f);
          // The one frame run since the shot has already moved the bullet 10 units along its
          // heading, so the barrel position alone would not match.
          EXPECT_NEAR(b->position.x, x + 10.0f * std::cos(angle), 0.1f) << i;
          EXPECT_NEAR(b->position.y, y + 10.0f * std::sin(angle), 0.1f) << i;
          EXPECT_NEAR(b->speed, WeaponGatling::BULLET_SPEED, 1.0f);
        }
      }
      for (NetRole* role : s.roles()) {
        auto* gun = dynamic_cast<WeaponGatling*>(s.on(*role, s.weapon(0)));
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->shotCount, shot + 1);
        EXPECT_EQ(gun->firePeriod, 0.095);
        EXPECT_EQ(gun->heatCost, 0.05f);
        EXPECT_EQ(s.on(*role, s.ship(0))->recoilOffset.from, -8.0f);
      }
    }
    s.h.run(1.5);
    EXPECT_TRUE(playerShotIds(s, *s.h.server).empty());
    EXPECT_EQ(s.h.divergence(), "");
  }
}
