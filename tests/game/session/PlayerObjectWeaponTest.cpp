#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArmedSession.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/PlayerObjectCalls.h"
#include "game/weapons/WeaponMachineGun.h"

using armedtest::ArmedSession;
using gametest::GameHarness;

namespace {

// Half floats keep ten mantissa bits: near 1 a heat value is exact to 2^-11.
constexpr float HEAT_STEP = 1.0f / 2048.0f;

}  // namespace

// The heat sent is clamped to [0, 1] and kept in millionths, alike on every peer.
TEST(PlayerObjectHeat, SetHeatClampsToTheUnitRange) {
  ArmedSession s(2, false);
  const struct {
    float sent;
    int32_t stored;
  } cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.5f, 500000}, {0.25f, 250000}, {1.0f, 1000000}, {2.5f, 1000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    s.h.asServer([&] { PlayerObject::setHeat(s.ship(0), c.sent); });
    s.h.frame();
    for (NetRole* role : s.roles()) {
      PlayerObject* ship = s.on(*role, s.ship(0));
      // The frame's cooling runs after the call on every peer.
      const int32_t cooled = std::min(c.stored + 3500, PlayerObject::HEAT_COLD);
      EXPECT_NEAR(ship->heat, cooled, 1) << (role->isServer() ? "server" : "client");
      EXPECT_NEAR(ship->getHeat(), cooled / 1e6f, 2e-6f);
    }
  }
  // Once the clients' overheat labels are gone their layers read as the server's again.
  s.h.run(2.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// A new ship gets the machine gun at level 0 from its record's construction, on every peer
// under one id, owned by the record, cold.
TEST(PlayerObjectWeapon, TheRecordsShipStartsWithTheMachineGun) {
  ArmedSession s(2, false);
  PlayerInfo* record = nullptr;
  s.h.asServer([&] {
    record = new PlayerInfo();
    s.h.server->registerObject(record);
    PlayerInfo::construct(record, s.h.clients[0]->hostUID, 3, "Wing");
    OxaBase::netCallPostReplicate(record);
    OxaBase::netCallPostSpawn(record);
    OxaBase::netAddChild(s.h.root()->playerInfoList, record);
  });
  s.h.frames(2);
  auto* ship = dynamic_cast<PlayerObject*>(record->ship.get());
  ASSERT_NE(ship, nullptr);
  auto* gun = dynamic_cast<Weapon*>(ship->weapon());
  ASSERT_NE(gun, nullptr);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    PlayerObject* copy = s.on(*role, ship);
    ASSERT_NE(copy, nullptr);
    auto* w = dynamic_cast<WeaponMachineGun*>(copy->weapon());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectUID, gun->objectUID);
    EXPECT_EQ(w->playerOwner.get(), s.on(*role, record));
    EXPECT_EQ(w->powerLevel, 0);
    EXPECT_DOUBLE_EQ(w->firePeriod, 0.145f);
    EXPECT_EQ(copy->heat, PlayerObject::HEAT_COLD);
    EXPECT_FALSE(copy->isOverheated());
  }
  EXPECT_EQ(s.h.divergence(), "");
}
