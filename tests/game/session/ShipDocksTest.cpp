#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SatelliteSession.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/ProfileData.h"
#include "game/session/ShipDock.h"
#include "game/satellites/Satellite.h"
#include "game/satellites/SatelliteDock.h"

using satellitetest::SatelliteSession;

namespace {

constexpr int32_t IDLE = ShipDock::DISPLAY_IDLE;
constexpr int32_t SHOWN = ShipDock::DISPLAY_AVAILABLE;
constexpr int32_t SPINS = ShipDock::DISPLAY_SELECTED;

SatelliteDock* dockOf(SatelliteSession& s, int number, size_t player = 0) {
  return static_cast<SatelliteDock*>(s.docks(player)[static_cast<size_t>(number - 1)]);
}

}  // namespace

// Six docks in creation order on every peer, each taking kind 1 for the ship's player: the
// inner side docks always open, the outer side and rear ones locked unless their game option
// is set, the outer side docks behind their inner neighbours.
TEST(ShipDocks, SixDocksInOrderLockedUnlessUnlocked) {
  const struct {
    const char* name;
    std::vector<int> unlocked;  // game option flags set before the ship is made
    std::vector<bool> locked;   // docks 1 to 6
  } cases[] = {
      {"a new profile", {}, {false, true, false, true, true, true}},
      {"the left dock", {8}, {false, false, false, true, true, true}},
      {"left and rear right", {8, 11}, {false, false, false, true, true, false}},
      {"every dock", {8, 9, 10, 11}, {false, false, false, false, false, false}},
  };
  const Vector3 offsets[] = {{-20, 50, 0}, {-40, 90, 0}, {-20, -50, 0}, {-40, -90, 0}, {-70, 25, 0}, {-70, -25, 0}};
  const int prerequisites[] = {0, 1, 0, 3, 0, 0};
  SatelliteSession s(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int flag : c.unlocked) s.unlock(flag);
    PlayerObject* made = s.buildShip(0);
    for (NetRole* role : s.roles()) {
      const std::vector<ShipDock*> docks = s.on(*role, made)->dockList();
      ASSERT_EQ(docks.size(), 6u);
      for (size_t i = 0; i < docks.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(docks[i]->bLocked, c.locked[i]);
        EXPECT_EQ(docks[i]->kind, 1);
        EXPECT_EQ(docks[i]->offset.x, offsets[i].x);
        EXPECT_EQ(docks[i]->offset.y, offsets[i].y);
        EXPECT_EQ(docks[i]->player.get(), s.on(*role, s.records()[0]));
        ShipDock* before = prerequisites[i] ? docks[static_cast<size_t>(prerequisites[i] - 1)] : nullptr;
        EXPECT_EQ(docks[i]->prerequisite.get(), before);
        EXPECT_EQ(docks[i]->heldSatellite(), nullptr);
      }
    }
    EXPECT_FALSE(made->hasActiveAttachment());
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The docking pass's offers, seen alike on the server and on every client: which docks show
// (2) and which one spins (3) for the satellites placed around a still ship looking up the
// screen (dock 1 at (-50, -20), dock 3 at (50, -20)); none of them is close enough to dock.
TEST(ShipDocks, DockingPassOffersTheNearestSatelliteToItsFreeDocks) {
  struct Place {
    int dock;      // placed from this dock
    float dx, dy;  // by this much
  };
  const struct {
    const char* name;
    std::vector<int> opened;  // docks unlocked by their calls first
    std::vector<int> filled;  // docks holding a satellite first
    std::vector<Place> free;  // the free satellites, in release order
    std::vector<int32_t> lights;
  } cases[] = {
      {"151 from the nearest free dock: nothing", {}, {}, {{1, -151, 0}}, {IDLE, IDLE, IDLE, IDLE, IDLE, IDLE}},
      {"149 from a free dock: the free docks show, the nearest spins", {}, {}, {{1, -149, 0}},
       {SPINS, IDLE, SHOWN, IDLE, IDLE, IDLE}},
      {"nearest to dock 3", {}, {}, {{3, 0, 100}}, {SHOWN, IDLE, SPINS, IDLE, IDLE, IDLE}},
      {"docks 1 and 3 full, none unlocked: nothing", {}, {1, 3}, {{1, 0, 60}}, {IDLE, IDLE, IDLE, IDLE, IDLE, IDLE}},
      {"dock 2 unlocked but dock 1 empty: dock 2 stays dark", {2}, {}, {{2, -60, 0}},
       {SPINS, IDLE, SHOWN, IDLE, IDLE, IDLE}},
      {"dock 2 unlocked and dock 1 full: dock 2 takes it", {2}, {1}, {{2, -60, 0}},
       {IDLE, SPINS, SHOWN, IDLE, IDLE, IDLE}},
      {"two satellites: only the one nearer to a free dock", {}, {}, {{1, -120, 0}, {3, 80, 0}},
       {SHOWN, IDLE, SPINS, IDLE, IDLE, IDLE}},
      {"a tie keeps the earlier satellite (left first)", {}, {}, {{1, -100, 0}, {3, 100, 0}},
       {SPINS, IDLE, SHOWN, IDLE, IDLE, IDLE}},
      {"a tie keeps the earlier satellite (right first)", {}, {}, {{3, 100, 0}, {1, -100, 0}},
       {SHOWN, IDLE, SPINS, IDLE, IDLE, IDLE}},
      {"every dock open and empty", {2, 4, 5, 6}, {}, {{5, 0, -60}}, {SHOWN, IDLE, SHOWN, IDLE, SPINS, SHOWN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SatelliteSession s(2);
    s.h.frames(2);
    for (int number : c.opened) s.h.asServer([&] { SatelliteDock::setLocked(dockOf(s, number), false); });
    for (int number : c.filled) {
      Satellite* held = s.release(s.dockAt(number));
      s.h.asServer([&] { SatelliteDock::installSatellite(dockOf(s, number), held); });
    }
    s.h.frames(2);
    for (const Place& p : c.free) {
      Satellite* sat = s.release({0, 250, 0});
      s.h.frame();
      s.steer(sat, s.dockAt(p.dock) + Vector3(p.dx, p.dy, 0));
    }
    s.h.frames(3);
    for (NetRole* role : s.roles()) EXPECT_EQ(s.lights(*role), c.lights) << (role == s.h.server.get() ? "server" : "client");
    EXPECT_EQ(s.freeSatellites(*s.h.server), static_cast<int>(c.free.size())) << "nothing was docked";
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The spinning dock takes the satellite once it lies within the dock's picture: the server
// docks it, every peer takes it out of the satellite layer, and the player hears of it.
TEST(ShipDocks, TheSpinningDockTakesASatelliteOnIt) {
  SatelliteSession s(2);
  s.h.frames(2);
  Satellite* sat = s.release({0, 250, 0});
  s.h.frame();
  // Drifting onto dock 3 from 100 units right of it, at 100 units a second.
  s.steer(sat, s.dockAt(3) + Vector3(100, 0, 0), {-100, 0, 0});
  s.h.run(0.4);
  EXPECT_EQ(dockOf(s, 3)->heldSatellite(), nullptr) << "still 60 units off";
  s.h.run(0.4);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role == s.h.server.get() ? "server" : "client");
    ShipDock* dock = s.on(*role, s.ship(0))->dockList()[2];
    Satellite* mine = s.on(*role, sat);
    EXPECT_EQ(dock->heldSatellite(), mine);
    EXPECT_EQ(mine->host(), dock);
    EXPECT_EQ(mine->getParent(), nullptr) << "only its dock ticks and draws it";
    EXPECT_EQ(mine->playerOwner.get(), s.on(*role, s.records()[0]));
    EXPECT_EQ(s.freeSatellites(*role), 0);
    EXPECT_TRUE(s.on(*role, s.ship(0))->hasActiveAttachment());
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// Only the server docks: a client's copy of the docking pass lights the docks but never sends
// the call, and a forged install call from a client is dropped by the server with a warning.
TEST(ShipDocks, OnlyTheServerInstallsAClientsRequestIsDropped) {
  SatelliteSession s(2);
  s.h.frames(2);
  Satellite* sat = s.release({0, 250, 0});
  s.h.frame();
  s.steer(sat, s.dockAt(1) + Vector3(-100, 0, 0));
  s.h.frames(3);
  Client& pilot = *s.h.clients[0];
  EXPECT_EQ(s.lights(pilot)[0], SPINS) << "the client offers the satellite too";
  const int dropsBefore = s.h.env.countInLog("from a client that may not call it");
  pilot.makeCurrent();
  RuntimeClass* call = RuntimeClassManager::getInstance()->findById(hashClassName("SatelliteDockInstallSatelliteRPC"));
  ASSERT_NE(call, nullptr);
  OxaBase* dock = s.on(pilot, s.ship(0))->dockList()[0];
  OxaBase* mine = s.on(pilot, sat);
  pilot.writeCommand(&pilot.outgoing, NetRole::RPC_CALL);
  pilot.outgoing.doClassID(call);
  pilot.outgoing.doPointer2(dock);
  pilot.outgoing.doPointer2(mine);
  NetRole::clearCurrent();
  s.h.frames(4);
  EXPECT_EQ(s.h.env.countInLog("from a client that may not call it"), dropsBefore + 1);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.on(*role, s.ship(0))->dockList()[0]->heldSatellite(), nullptr);
    EXPECT_EQ(s.freeSatellites(*role), 1);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A dock that takes a satellite while it holds one first lets the held one go: it drifts away
// from the ship, free again, for a new fifteen seconds.
TEST(ShipDocks, TakingASecondSatelliteReleasesTheFirst) {
  SatelliteSession s(1);
  s.h.frames(2);
  Satellite* first = s.release(s.dockAt(1));
  s.h.asServer([&] { SatelliteDock::installSatellite(dockOf(s, 1), first); });
  s.h.run(1.0);
  Satellite* second = s.release({0, 250, 0});
  s.h.frame();
  s.serverFrame([&] { SatelliteDock::installSatellite(dockOf(s, 1), second); });
  s.h.frame();
  const Vector3 shipAt = s.ship(0)->position;
  for (NetRole* role : s.roles()) {
    Satellite* let = s.on(*role, first);
    EXPECT_EQ(s.on(*role, s.ship(0))->dockList()[0]->heldSatellite(), s.on(*role, second));
    EXPECT_EQ(let->host(), nullptr);
    EXPECT_EQ(let->getParent(), s.controllerOf(*role)->satelliteLayer);
    EXPECT_EQ(let->playerOwner.get(), nullptr);
    EXPECT_NEAR(let->lifetime, Satellite::FREE_SECONDS, 0.05);
    // Away from the ship, within 11.25 degrees of the line from the ship to it.
    const Vector3 out = let->position - shipAt;
    const float drift = std::atan2(let->velocity.y, let->velocity.x);
    const float line = std::atan2(out.y, out.x);
    EXPECT_LT(std::fabs(std::remainder(drift - line, 6.2831853f)), 0.2f);
    const float speed = std::hypot(let->velocity.x, let->velocity.y);
    EXPECT_GE(speed, 99.9f);
    EXPECT_LT(speed, 200.1f);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The ship's savegame part carries each dock's satellite by type: written and read back, the
// docks hold satellites of those types again on every peer.
TEST(ShipDockSavegame, DockedSatellitesComeBackOnEveryPeer) {
  SatelliteSession s(1);
  s.h.frames(2);
  for (int number : {1, 3}) {
    Satellite* held = s.release(s.dockAt(number), number == 1 ? Satellite::TYPE_ROCKET : Satellite::TYPE_FLUGUN);
    s.h.asServer([&] { SatelliteDock::installSatellite(dockOf(s, number), held); });
  }
  s.h.run(1.2);
  SnapshotPacket out;
  s.h.asServer([&] { s.records()[0]->restoreFromSavegame(SAVEGAME_PLANET, &out); });
  // The game goes on without them: both let go, then gone.
  for (int number : {1, 3}) {
    s.serverFrame([&] {
      OxaBase* held = dockOf(s, number)->heldSatellite();
      SatelliteDock::installSatellite(dockOf(s, number), nullptr);
      held->destroy();
    });
  }
  s.h.frames(2);
  EXPECT_FALSE(s.ship(0)->hasActiveAttachment());
  SnapshotPacket in(out.size());
  in.doBytes(const_cast<uint8_t*>(out.data()), out.size());
  in.rewindToRead();
  s.serverFrame([&] { s.records()[0]->restoreFromSavegame(SAVEGAME_PLANET, &in); });
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0);
  s.h.run(1.2);
  for (NetRole* role : s.roles()) {
    const std::vector<ShipDock*> docks = s.docks(*role);
    for (size_t i = 0; i < docks.size(); ++i) {
      SCOPED_TRACE(i + 1);
      auto* held = dynamic_cast<Satellite*>(docks[i]->heldSatellite());
      EXPECT_EQ(held != nullptr, i == 0 || i == 2);
      if (held) {
        EXPECT_EQ(held->type, i == 0 ? Satellite::TYPE_ROCKET : Satellite::TYPE_FLUGUN);
        EXPECT_NEAR(held->position.y, docks[i]->position.y, 1e-3f) << "glided onto its dock";
      }
    }
    EXPECT_EQ(s.freeSatellites(*role), 0);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A savegame is the user's file: a number that is no satellite type is left out with a
// warning, every type of the table comes back as itself, and the rest of the ship's part is
// read.
TEST(ShipDockSavegame, NumbersOutsideTheTableAreLeftOut) {
  const struct {
    const char* name;
    int32_t types[6];  // per dock, -1 for an empty one
    std::vector<int32_t> held;  // the type held per dock, -1 for none
    int warnings;
  } cases[] = {
      {"the microgun on dock 3", {-1, -1, 0, -1, -1, -1}, {-1, -1, 0, -1, -1, -1}, 0},
      {"the flamethrower and the flugun", {1, -1, 2, -1, -1, -1}, {1, -1, 2, -1, -1, -1}, 0},
      {"a number outside the table", {-1, -1, 7, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}, 1},
      {"just past the last type", {4, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}, 1},
      {"one of each", {3, -1, 4, -1, -5, -1}, {3, -1, -1, -1, -1, -1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SatelliteSession s(1);
    s.h.frames(2);
    SnapshotPacket file;
    uint32_t id = 1;
    file.doUInt(id);
    int32_t type = ShipWeapon::TYPE_MACHINE_GUN, level = 0;
    file.doInt(type);
    file.doInt(level);
    for (int32_t satelliteType : c.types) {
      uint32_t dockId = ++id;
      file.doUInt(dockId);
      int32_t t = satelliteType;
      file.doInt(t);
    }
    file.rewindToRead();
    const int before = s.h.env.countInLog("WARNING: ");
    s.serverFrame([&] { s.ship(0)->restoreFromSavegame(SAVEGAME_PLANET, &file); });
    EXPECT_TRUE(file.ok());
    EXPECT_EQ(file.remaining(), 0);
    s.h.frames(2);
    EXPECT_EQ(s.h.env.countInLog("WARNING: ") - before, c.warnings);
    for (NetRole* role : s.roles()) {
      std::vector<int32_t> held;
      for (ShipDock* d : s.docks(*role)) {
        auto* sat = dynamic_cast<Satellite*>(d->heldSatellite());
        held.push_back(sat ? sat->type : -1);
      }
      EXPECT_EQ(held, c.held);
      EXPECT_NE(s.on(*role, s.ship(0))->weapon(), nullptr) << "the weapon's part was read";
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}
