#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "SatelliteSession.h"
#include "engine/core/ChildIterator.h"
#include "game/projectiles/BulletFast.h"
#include "game/projectiles/BulletFlamethrower.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/projectiles/BulletRocket.h"
#include "game/satellites/SatelliteDock.h"
#include "game/satellites/SatelliteGun.h"

using satellitetest::SatelliteSession;

namespace {

// The projectile classes in the server's player-shot layer, by id: every shot a satellite made.
void collectShots(SatelliteSession& s, std::set<int32_t> (&ids)[Satellite::TYPE_COUNT]) {
  for (ChildIterator it(s.controllerOf(*s.h.server)->playerShotLayer); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    if (dynamic_cast<BulletMicrogun*>(o)) ids[Satellite::TYPE_MICROGUN].insert(o->objectUID);
    if (dynamic_cast<BulletFlamethrower*>(o)) ids[Satellite::TYPE_FLAMETHROWER].insert(o->objectUID);
    if (dynamic_cast<BulletFluGlop*>(o)) ids[Satellite::TYPE_FLUGUN].insert(o->objectUID);
    if (dynamic_cast<BulletRocket*>(o)) ids[Satellite::TYPE_ROCKET].insert(o->objectUID);
  }
}

}  // namespace

// Two players on two clients, each ship with two satellites docked: the first the microgun and
// the flamethrower, the second the flugun and the rocket rack. For a scripted minute each
// player presses the satellite trigger for two seconds and lets go for two; every satellite
// fires only while its player holds the trigger, the microgun and the flamethrower until their
// ammunition is spent, the flugun a glob a second, the rack a rocket a press until it is
// empty. All peers agree throughout.
TEST(SatelliteTypesPeers, EveryTypeDockedFiresOnItsTriggerForAMinute) {
  SatelliteSession s(2);
  s.h.asServer([&] { PlayerObject::teleport(s.ship(1), {200, -100, 0}); });
  s.h.frames(3);
  const struct {
    int32_t type;
    size_t player;
    int dock;
  } placed[] = {
      {Satellite::TYPE_MICROGUN, 0, 1},
      {Satellite::TYPE_FLAMETHROWER, 0, 3},
      {Satellite::TYPE_FLUGUN, 1, 1},
      {Satellite::TYPE_ROCKET, 1, 3},
  };
  int32_t ids[Satellite::TYPE_COUNT] = {};
  for (const auto& p : placed) {
    Satellite* sat = s.release(s.dockAt(p.dock, p.player), p.type);
    auto* dock = static_cast<SatelliteDock*>(s.docks(p.player)[static_cast<size_t>(p.dock - 1)]);
    s.h.asServer([&] { SatelliteDock::installSatellite(dock, sat); });
    ids[p.type] = sat->objectUID;
  }
  s.h.run(3.2);
  for (const auto& p : placed)
    for (NetRole* role : s.roles()) {
      auto* held = dynamic_cast<Satellite*>(s.docks(*role, p.player)[static_cast<size_t>(p.dock - 1)]->heldSatellite());
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(held->type, p.type);
    }

  const int MINUTE = 6000;
  int shots[Satellite::TYPE_COUNT] = {};
  int shotsReleased = 0;
  std::set<int32_t> projectiles[Satellite::TYPE_COUNT];
  int goneAt[Satellite::TYPE_COUNT] = {-1, -1, -1, -1};
  for (int f = 0; f < MINUTE; ++f) {
    // The second player's presses come a second after the first player's.
    const bool bFirst = (f / 200) % 2 == 0;
    const bool bSecond = ((f + 100) / 200) % 2 == 1;
    int32_t before[Satellite::TYPE_COUNT];
    for (int32_t t = 0; t < Satellite::TYPE_COUNT; ++t) {
      auto* gun = dynamic_cast<SatelliteGun*>(s.h.server->findObject(static_cast<uint32_t>(ids[t])));
      before[t] = gun ? gun->shotCount : -1;
    }
    // What the server saw of the triggers in this frame: the clients' presses of the last one.
    const bool bHeld[2] = {s.records()[0]->bAltFireHeld, s.records()[1]->bAltFireHeld};
    s.triggerFrame({bFirst, bSecond});
    for (int32_t t = 0; t < Satellite::TYPE_COUNT; ++t) {
      if (before[t] < 0) continue;
      auto* gun = dynamic_cast<SatelliteGun*>(s.h.server->findObject(static_cast<uint32_t>(ids[t])));
      if (!gun && goneAt[t] < 0) goneAt[t] = f;
      const int32_t now = gun ? gun->shotCount : before[t] + 1;
      if (now == before[t]) continue;
      shots[t] += now - before[t];
      const size_t player = t < Satellite::TYPE_FLUGUN ? 0 : 1;
      if (!s.records()[player]->bAltFireHeld && !bHeld[player]) ++shotsReleased;
    }
    collectShots(s, projectiles);
  }
  EXPECT_EQ(shotsReleased, 0) << "no satellite fires while its trigger is let go";
  const struct {
    int32_t type;
    int shots;
    bool bGone;
  } expected[] = {
      {Satellite::TYPE_MICROGUN, 125, true},
      {Satellite::TYPE_FLAMETHROWER, 100, true},
      {Satellite::TYPE_FLUGUN, 15, true},
      {Satellite::TYPE_ROCKET, 3, true},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(Satellite::typeName(e.type));
    EXPECT_EQ(shots[e.type], e.shots);
    EXPECT_EQ(static_cast<int>(projectiles[e.type].size()), e.shots) << "a projectile a shot";
    EXPECT_EQ(goneAt[e.type] >= 0, e.bGone);
    for (NetRole* role : s.roles()) EXPECT_EQ(role->findObject(static_cast<uint32_t>(ids[e.type])), nullptr);
  }
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.controllerOf(*role)->waveStats.satelliteShotsFired, 125 + 100 + 15 + 3);
    for (size_t player : {0u, 1u})
      for (ShipDock* dock : s.docks(*role, player)) EXPECT_EQ(dock->heldSatellite(), nullptr);
  }
  s.h.run(1.0);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}
