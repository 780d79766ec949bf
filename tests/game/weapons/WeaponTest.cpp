#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../session/ArmedSession.h"
#include "game/GameHarness.h"
#include "game/app/GameState.h"
#include "game/app/ProfileData.h"
#include "game/projectiles/BulletFast.h"
#include "engine/core/RuntimeClass.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponMachineGun.h"

using gametest::GameHarness;

// Profiles, savegames and gifts name all ten types: each type of the table makes its own
// class of weapon, silently.
TEST(WeaponFactory, EveryTypeOfTheTableGivesItsWeapon) {
  GameHarness h(0);
  const struct {
    int32_t type;
    const char* name;
  } types[] = {{0, "WeaponIon"},       {1, "WeaponNeutron"},    {2, "WeaponLaser"}, {3, "WeaponGatling"},
               {4, "WeaponLightning"}, {5, "WeaponPlasma"},     {6, "WeaponFork"},  {7, "WeaponMachineGun"},
               {8, "WeaponSwarm"},     {9, "WeaponCrazyBeam"}};
  for (const auto& c : types) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(Weapon::typeName(c.type), c.name);
    const int warningsBefore = h.env.countInLog("WARNING: ");
    std::unique_ptr<Weapon> w(Weapon::createByType(c.type));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->type, c.type);
    // The registered class is the row's: "_" and the hidden id of the name.
    EXPECT_EQ(w->getRuntimeClass()->id, hashClassName(c.name));
    EXPECT_EQ(h.env.countInLog("WARNING: "), warningsBefore);
    // Not owned yet: the level stays unset until setOwner.
    EXPECT_EQ(w->powerLevel, -1);
    EXPECT_EQ(w->playerOwner.get(), nullptr);
  }
  EXPECT_EQ(Weapon::typeName(10), nullptr);
  EXPECT_EQ(Weapon::typeName(-1), nullptr);
}

// A number outside the table can only come from the program itself: fatal.
TEST(WeaponFactoryDeathTest, NumberOutsideTheTableIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int32_t type : {10, -1, 1000}) {
    SCOPED_TRACE(type);
    EXPECT_DEATH(delete Weapon::createByType(type), "Unknown weapon type\\.");
  }
}

namespace {

// The frames (counted from the start of the run) in which the server's gun fired, with the
// heat of the ship just before and after each.
struct Shot {
  int frame;
  float heatBefore, heatAfter;
};

std::vector<Shot> shotsWhile(armedtest::ArmedSession& s, int frames, const std::function<bool(int)>& held) {
  std::vector<Shot> shots;
  for (int f = 0; f < frames; ++f) {
    auto* gun = dynamic_cast<WeaponMachineGun*>(s.weapon(0));
    const int32_t count = gun->shotCount;
    const float heat = s.ship(0)->getHeat();
    s.frame({held(f)});
    if (gun->shotCount != count) shots.push_back({f, heat, s.ship(0)->getHeat()});
  }
  return shots;
}

// One frame of cooling and a half-float heat: what a shot of that cost leaves.
float heatAfterShot(float before, float cost) {
  return std::min(1.0f, before + 0.35f * static_cast<float>(GameHarness::FRAME)) - cost;
}

}  // namespace

// Holding the button from a standstill: the first shot at once at half the heat cost, every
// further one a firing period (rounded up to whole frames) after the previous at full cost.
TEST(WeaponCadence, HeldButtonFiresAtOnceThenEveryPeriod) {
  for (int32_t level : {0, 4, 10}) {
    SCOPED_TRACE(level);
    armedtest::ArmedSession s(1);
    s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, level); });
    s.h.run(0.3);
    const std::vector<Shot> shots = shotsWhile(s, 100, [](int) { return true; });
    ASSERT_GE(shots.size(), 4u);
    EXPECT_LE(shots[0].frame, 2) << "the press reaches the server a step late";
    const int gap = static_cast<int>(std::ceil(WeaponMachineGun::firePeriodOf(level) / GameHarness::FRAME - 1e-9));
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i].frame - shots[i - 1].frame, gap) << i;
    const float cost = WeaponMachineGun::heatCostOf(level);
    const float halfFloatStep = 1.0f / 1024.0f;
    EXPECT_NEAR(shots[0].heatAfter, heatAfterShot(shots[0].heatBefore, cost * 0.5f), halfFloatStep);
    for (size_t i = 1; i < shots.size(); ++i)
      EXPECT_NEAR(shots[i].heatAfter, heatAfterShot(shots[i].heatBefore, cost), halfFloatStep) << i;
    s.h.run(1.0);  // released: the bullets leave the field, the flares fade
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A press soon after a shot waits until the shot is 0.15 s old, then fires as a fresh press
// (half cost); a press released before that fires nothing.
TEST(WeaponCadence, QuickPressWaitsForTheTapInterval) {
  armedtest::ArmedSession s(1);
  s.h.run(0.3);
  // A tap, three frames off, then held; later a tap of two frames, off again.
  const auto script = [](int f) { return f < 2 || (f >= 5 && f < 40) || (f >= 60 && f < 62); };
  const std::vector<Shot> shots = shotsWhile(s, 90, script);
  ASSERT_GE(shots.size(), 3u);
  const int tapFrames = static_cast<int>(std::lround(0.15 / GameHarness::FRAME));
  EXPECT_NEAR(shots[1].frame - shots[0].frame, tapFrames, 1);
  const float cost = WeaponMachineGun::heatCostOf(0);
  EXPECT_NEAR(shots[1].heatAfter, heatAfterShot(shots[1].heatBefore, cost * 0.5f), 1.0f / 1024.0f);
  // Held on, the next shot a period later; the short tap at 60 came 0.15 s after the last
  // shot of the hold or later, and fired at once.
  EXPECT_GE(shots.back().frame, 60) << "the late tap fired";
  for (const Shot& shot : shots) EXPECT_TRUE(shot.frame < 45 || (shot.frame >= 60 && shot.frame <= 63)) << shot.frame;
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// Only a flying ship fires: waiting, entering or exploding ships hold their fire.
TEST(WeaponCadence, OnlyAFlyingShipFires) {
  for (int32_t state : {PlayerObject::STATE_WAITING, PlayerObject::STATE_ENTERING, PlayerObject::STATE_EXPLODING,
                        PlayerObject::STATE_ALIVE}) {
    SCOPED_TRACE(state);
    armedtest::ArmedSession s(1, false);
    s.h.asServer([&] { OxaBase::netGotoState(s.ship(0), state, 0.0); });
    s.h.run(0.3);
    const std::vector<Shot> shots = shotsWhile(s, 30, [](int) { return true; });
    EXPECT_EQ(shots.empty(), state != PlayerObject::STATE_ALIVE);
  }
}

// A player holds fire with two others in the game: every peer makes every bullet in the same
// frame under the same id, and the peers agree once the bullets have left the field.
TEST(WeaponPeers, EveryBulletIsMadeInStepOnEveryPeer) {
  armedtest::ArmedSession s(3);
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 3); });
  s.h.run(0.3);
  std::vector<std::set<int32_t>> seen(s.roles().size());
  int made = 0;
  for (int f = 0; f < 100; ++f) {
    s.frame({true, false, f % 20 < 10});
    std::set<int32_t> fresh[4];
    for (size_t r = 0; r < s.roles().size(); ++r)
      for (int32_t id : s.bulletIds(*s.roles()[r]))
        if (seen[r].insert(id).second) fresh[r].insert(id);
    made += static_cast<int>(fresh[0].size());
    for (size_t r = 1; r < s.roles().size(); ++r) EXPECT_EQ(fresh[r], fresh[0]) << "frame " << f << " peer " << r;
  }
  // Player 1 at level 3 (four a shot, every 0.13 s) and player 3's bursts at level 0.
  EXPECT_GE(made, 4 * 7 + 5);
  for (size_t r = 1; r < s.roles().size(); ++r) EXPECT_EQ(seen[r], seen[0]);
  s.h.run(1.0);
  EXPECT_TRUE(s.bulletIds(*s.h.server).empty());
  EXPECT_EQ(s.h.divergence(), "");
}

// The game's own start: the players join the running session, each record makes its ship with
// the machine gun, and a flying ship whose player holds fire fires it on every peer.
TEST(WeaponPeers, ShipFiresInTheGamesOwnSession) {
  gametest::SessionHarness h(gametest::makeGameSessionRoot);
  h.join("Ann");
  h.join("Bob");
  GameController* gc = h.root()->gameController;
  ASSERT_NE(gc, nullptr);
  std::vector<PlayerInfo*> records;
  for (ChildIterator it(h.root()->playerInfoList); !it.bEnd; it.advance())
    records.push_back(static_cast<PlayerInfo*>(it.current));
  ASSERT_EQ(records.size(), 2u);
  auto* ship = dynamic_cast<PlayerObject*>(records[1]->ship.get());
  ASSERT_NE(ship, nullptr);
  ASSERT_NE(dynamic_cast<WeaponMachineGun*>(ship->weapon()), nullptr);
  // Past the planet's intro, the ships tick under the controller.
  for (int f = 0; f < 1000 && gc->state < 3; ++f) h.frame();
  ASSERT_GE(gc->state, 3);
  // The ship's life cycle brings it in: waiting, entering, alive.
  for (int f = 0; f < 1000 && ship->state != PlayerObject::STATE_ALIVE; ++f) h.frame();
  ASSERT_EQ(ship->state, PlayerObject::STATE_ALIVE);
  NetRole* bob = nullptr;
  for (auto& c : h.clients)
    if (c->hostUID == records[1]->hostUID) bob = c.get();
  ASSERT_NE(bob, nullptr);
  auto* bobsRecord = h.on(*bob, records[1]);
  int most = 0;
  for (int f = 0; f < 40; ++f) {
    bobsRecord->bPendingFire = true;
    h.frame();
    int here = 0;
    for (ChildIterator it(gc->playerShotLayer); !it.bEnd; it.advance())
      here += dynamic_cast<BulletMachineGunLevel0*>(static_cast<OxaBase*>(it.current)) != nullptr;
    most = std::max(most, here);
  }
  EXPECT_GE(most, 1);
  EXPECT_GE(dynamic_cast<WeaponMachineGun*>(ship->weapon())->shotCount, 3);
  for (auto& c : h.clients)
    EXPECT_EQ(dynamic_cast<WeaponMachineGun*>(h.on(*c, ship)->weapon())->shotCount,
              dynamic_cast<WeaponMachineGun*>(ship->weapon())->shotCount);
  // The entry's corona goes 3 s after the entry; the kicks of the gun have died away.
  h.run(3.0);
  EXPECT_EQ(h.divergence(), "");
}

// A weapon whose record has gone (torn down before its ship) counts as having no owner: its
// tick decides nothing and a fire call makes no bullet, on every peer, instead of ending the
// game.
TEST(WeaponOwner, WeaponWithoutItsRecordNeitherFiresNorStops) {
  armedtest::ArmedSession s(2);
  s.h.run(0.3);
  for (NetRole* role : s.roles()) s.on(*role, s.weapon(0))->playerOwner.setTarget(nullptr);
  auto* gun = dynamic_cast<WeaponMachineGun*>(s.weapon(0));
  for (int f = 0; f < 30; ++f) s.frame({true, true});
  EXPECT_EQ(gun->shotCount, 0);
  EXPECT_GT(dynamic_cast<WeaponMachineGun*>(s.weapon(1))->shotCount, 0) << "the other player still fires";
  const std::set<int32_t> before = s.bulletIds(*s.h.server);
  s.h.asServer([&] { Weapon::fire(gun, {0, 0, 0}, 0.0f); });
  s.h.frame();
  for (int32_t id : s.bulletIds(*s.h.server))
    if (!before.count(id)) {
      auto* b = dynamic_cast<Bullet*>(s.h.server->findObject(static_cast<uint32_t>(id)));
      EXPECT_NE(b->shooter(), s.records()[0]) << "only the other player's bullets are new";
    }
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// Only a game on one machine keeps the weapon in the profile: the last level above 0, and a
// sample a second of play in the wave's record (seconds by weapon type, seconds played, the
// power level's sum). A networked game leaves the profile alone.
TEST(WeaponProfile, OnlyAGameOnOneMachineRecordsTheWeapon) {
  for (int gameType : {NetRole::GAME_LOCAL, NetRole::GAME_LAN}) {
    SCOPED_TRACE(gameType);
    armedtest::ArmedSession s(1);
    ProfileData& profile = gameState->profiles.current();
    profile.reset();
    s.h.server->gameType = gameType;
    s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 5); });
    s.h.run(3.05);
    GameController* gc = s.controllerOf(*s.h.server);
    const ProfileRecord& wave = profile.waveRecords[gc->difficulty][gc->wave];
    const bool local = gameType == NetRole::GAME_LOCAL;
    EXPECT_EQ(profile.savedWeaponLevel, local ? 5 : 0);
    EXPECT_EQ(wave.spareCounters[ShipWeapon::TYPE_MACHINE_GUN], local ? 3 : 0);
    EXPECT_EQ(wave.spareCounters[10], local ? 3 : 0);
    EXPECT_EQ(wave.spareTimes[1], local ? 15.0 : 0.0);
    for (int t = 0; t < ShipWeapon::TYPE_COUNT; ++t) {
      if (t == ShipWeapon::TYPE_MACHINE_GUN) continue;
      EXPECT_EQ(wave.spareCounters[t], 0) << t;
    }
  }
}
