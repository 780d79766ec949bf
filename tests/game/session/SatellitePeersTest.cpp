#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "SatelliteSession.h"
#include "engine/core/ChildIterator.h"
#include "game/core/HitSphere.h"
#include "game/projectiles/BulletFast.h"
#include "game/satellites/SatelliteMicrogun.h"

using satellitetest::SatelliteSession;

namespace {

// The server's satellite of that id, while it exists.
SatelliteMicrogun* gunWithId(SatelliteSession& s, int32_t id) {
  return dynamic_cast<SatelliteMicrogun*>(s.h.server->findObject(static_cast<uint32_t>(id)));
}

// The ids of the microgun bullets in the server's player-shot layer.
std::set<int32_t> microgunBulletIds(SatelliteSession& s) {
  std::set<int32_t> ids;
  for (ChildIterator it(s.controllerOf(*s.h.server)->playerShotLayer); !it.bEnd; it.advance())
    if (auto* b = dynamic_cast<BulletMicrogun*>(static_cast<OxaBase*>(it.current))) ids.insert(b->objectUID);
  return ids;
}

// Drifts the satellite onto the dock at 100 units a second from 100 units beside it (left of
// it for side -1, right for 1) and runs until every peer has docked it there; false after two
// seconds.
bool driftOnto(SatelliteSession& s, Satellite* sat, int dockNumber, float side) {
  s.steer(sat, s.dockAt(dockNumber) + Vector3(100.0f * side, 0, 0), {-100.0f * side, 0, 0});
  for (int f = 0; f < 200; ++f) {
    bool bEverywhere = true;
    for (NetRole* role : s.roles()) {
      ShipDock* dock = s.docks(*role)[static_cast<size_t>(dockNumber - 1)];
      bEverywhere = bEverywhere && dock->heldSatellite() == s.on(*role, sat);
    }
    if (bEverywhere) return true;
    s.h.frame();
  }
  return false;
}

}  // namespace

// Two players on two clients. A satellite released in the play field drifts onto the first
// ship's dock, which the server alone docks; it fires while that player holds the satellite
// trigger, goes free when the ship is shot down and fires nothing then, docks again once the
// ship is back, and vanishes after its 125th round. The second ship, far off, never takes it.
// All peers agree throughout the scripted minute.
TEST(SatellitePeers, DockFireReleaseOnDeathDockAgainForAMinute) {
  SatelliteSession s(2);
  s.h.asServer([&] { PlayerObject::teleport(s.ship(1), {250, 150, 0}); });
  s.h.frames(3);
  Satellite* sat = s.release({-300, 100, 0});
  s.h.frame();
  const int32_t id = sat->objectUID;
  ASSERT_TRUE(driftOnto(s, sat, 1, -1.0f));
  EXPECT_EQ(s.freeSatellites(*s.h.server), 0);

  // One scripted minute of play at 100 frames a second; the trigger is let go for half a second
  // at 4 s, the ship is shot down at 8 s.
  const int MINUTE = 6000;
  std::vector<int> shotFrames;
  int shotsWhileDown = 0;
  bool bRedocked = false;
  int vanishedAt = -1;
  std::set<int32_t> bulletIds;
  for (int f = 0; f < MINUTE; ++f) {
    SatelliteMicrogun* gun = gunWithId(s, id);
    if (f == 800) {
      ASSERT_NE(gun, nullptr);
      s.serverFrame([&] {
        auto* sphere = static_cast<HitSphere*>(s.ship(0)->hitSpheres.getFirstChild());
        HitSphere::damageOwner(sphere, nullptr, 1, 0, sphere->position.x, sphere->position.y, 0);
      });
      EXPECT_EQ(s.ship(0)->state, PlayerObject::STATE_EXPLODING);
      s.h.frame();
      for (NetRole* role : s.roles()) {
        Satellite* mine = s.on(*role, sat);
        EXPECT_EQ(mine->host(), nullptr) << "let go when the ship went down";
        EXPECT_EQ(mine->getParent(), s.controllerOf(*role)->satelliteLayer);
        EXPECT_EQ(mine->playerOwner.get(), nullptr);
      }
      continue;
    }
    if (!bRedocked && f > 800 && s.ship(0)->state == PlayerObject::STATE_ALIVE && s.ship(0)->timeInState > 0.5) {
      ASSERT_NE(gun, nullptr) << "free for 15 s";
      ASSERT_TRUE(driftOnto(s, sat, 3, 1.0f));
      bRedocked = true;
    }
    const int32_t before = gun ? gun->shotCount : 0;
    const int32_t rounds = gun ? gun->ammunition : 0;
    const bool bHeld = !(f >= 400 && f < 450);
    s.triggerFrame({bHeld, bHeld});
    SatelliteMicrogun* after = gunWithId(s, id);
    if (gun && !after && vanishedAt < 0) vanishedAt = f;
    // A satellite that went in this frame went with its last round.
    const int32_t now = after ? after->shotCount : (gun ? rounds : before);
    if (now == before) continue;
    shotFrames.push_back(f);
    if (s.ship(0)->state != PlayerObject::STATE_ALIVE || (after && !after->host())) ++shotsWhileDown;
    for (int32_t bullet : microgunBulletIds(s)) bulletIds.insert(bullet);
  }
  EXPECT_TRUE(bRedocked);
  EXPECT_EQ(shotsWhileDown, 0);
  EXPECT_EQ(shotFrames.size(), 125u) << "one round a shot, every round fired";
  EXPECT_EQ(bulletIds.size(), 125u);
  ASSERT_GE(vanishedAt, 0);
  EXPECT_EQ(vanishedAt, shotFrames.back()) << "it goes with its last round";
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(role->findObject(static_cast<uint32_t>(id)), nullptr);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.satelliteShotsFired, 125);
    for (ShipDock* dock : s.docks(*role, 1)) EXPECT_EQ(dock->heldSatellite(), nullptr) << "the other ship took none";
    EXPECT_FALSE(s.on(*role, s.ship(0))->hasActiveAttachment()) << "the dock is free again";
  }
  s.h.run(1.0);
  // The explosion's smoke may outlast the minute on a client without a screen.
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}
