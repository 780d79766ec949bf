#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArmedSession.h"
#include "engine/media/LabelDrawable.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "game/app/ProfileData.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"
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

namespace {

int labelsIn(OxaBase* layer) {
  int n = 0;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) n += dynamic_cast<LabelDrawable*>(static_cast<OxaBase*>(it.current)) != nullptr;
  return n;
}

}  // namespace

// Firing the last heat away locks the weapon on the next server tick, on every peer, with one
// "OVERHEAT!" label over the ship on each client; held fire is refused until the heat is back
// at 1.0 (1 / 0.35 s from 0), and only then is the lock lifted and firing resumes.
TEST(PlayerObjectHeat, OverheatLocksUntilTheHeatIsBackAtOne) {
  ArmedSession s(2);
  s.h.run(0.3);
  s.h.asServer([&] { PlayerObject::setHeat(s.ship(0), 0.05f); });
  auto* gun = dynamic_cast<WeaponMachineGun*>(s.weapon(0));
  int lockedAt = -1, clearedAt = -1, firstShotAfter = -1, shotsWhileLocked = 0;
  for (int f = 0; f < 400; ++f) {
    const int32_t count = gun->shotCount;
    s.frame({true});
    const bool fired = gun->shotCount != count;
    const bool locked = s.ship(0)->isOverheated();
    if (locked && lockedAt < 0) {
      lockedAt = f;
      for (auto& c : s.h.clients) {
        EXPECT_TRUE(s.on(*c, s.ship(0))->isOverheated());
        EXPECT_EQ(labelsIn(s.controllerOf(*c)->topEffectLayer), 1);
      }
      EXPECT_EQ(labelsIn(s.controllerOf(*s.h.server)->topEffectLayer), 0);
    }
    if (locked && fired) ++shotsWhileLocked;
    if (lockedAt >= 0 && clearedAt < 0 && !locked) {
      clearedAt = f;
      // The lock lifts at 1.0, and the held button fires in the same tick as a fresh press.
      if (fired) {
        EXPECT_NEAR(s.ship(0)->getHeat(), 1.0f - WeaponMachineGun::heatCostOf(0) * 0.5f, HEAT_STEP);
      }
    }
    if (clearedAt >= 0 && fired && firstShotAfter < 0) firstShotAfter = f;
  }
  ASSERT_GE(lockedAt, 0);
  ASSERT_GT(clearedAt, lockedAt);
  EXPECT_EQ(shotsWhileLocked, 0);
  EXPECT_NEAR((clearedAt - lockedAt) * GameHarness::FRAME, 1.0 / 0.35, 0.03);
  EXPECT_NE(firstShotAfter, -1);
  EXPECT_LE(firstShotAfter - clearedAt, 1);
  for (auto& c : s.h.clients) EXPECT_FALSE(s.on(*c, s.ship(0))->isOverheated());
  s.h.run(2.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// A new weapon while overheated: heat 1.0 at once but still locked; the next server tick
// lifts the lock on every peer.
TEST(PlayerObjectHeat, WeaponChangeWhileOverheatedLiftsTheLockNextTick) {
  ArmedSession s(1);
  s.h.asServer([&] { PlayerObject::setHeat(s.ship(0), 0.0f); });
  s.h.frames(2);
  ASSERT_TRUE(s.ship(0)->isOverheated());
  const int32_t oldWeapon = s.weapon(0)->objectUID;
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 2); });
  EXPECT_TRUE(s.ship(0)->isOverheated());
  EXPECT_EQ(s.ship(0)->heat, PlayerObject::HEAT_COLD);
  EXPECT_NE(s.weapon(0)->objectUID, oldWeapon);
  EXPECT_EQ(s.h.server->findObject(static_cast<uint32_t>(oldWeapon)), nullptr);
  s.h.frame();
  for (NetRole* role : s.roles()) {
    PlayerObject* ship = s.on(*role, s.ship(0));
    EXPECT_FALSE(ship->isOverheated());
    EXPECT_EQ(ship->heat, PlayerObject::HEAT_COLD);
    ASSERT_NE(ship->weapon(), nullptr);
    EXPECT_EQ(ship->weapon()->objectUID, s.weapon(0)->objectUID);
    EXPECT_EQ(ship->weapon()->powerLevel, 2);
    EXPECT_EQ(role->findObject(static_cast<uint32_t>(oldWeapon)), nullptr);
  }
  s.h.run(2.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// Two kicks in one frame: the stronger by absolute value wins; one of the same strength
// restarts the ease-back with its own rate.
TEST(PlayerObjectRecoil, StrongerKickOfAFrameWins) {
  const struct {
    float first, firstRate, second, secondRate, from, rate;
  } cases[] = {{-8, 4, -4, 2, -8, 4}, {-4, 2, -8, 4, -8, 4}, {-8, 4, 8, 2, 8, 2}, {-8, 4, -8, 1, -8, 1}};
  ArmedSession s(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    s.h.run(1.5);  // the last kick has eased back to 0
    s.h.asServer([&] {
      PlayerObject::recoil(s.ship(0), c.first, c.firstRate);
      PlayerObject::recoil(s.ship(0), c.second, c.secondRate);
    });
    s.h.frame();
    for (NetRole* role : s.roles()) {
      const InterpolatedValue& kick = s.on(*role, s.ship(0))->recoilOffset;
      EXPECT_EQ(kick.from, c.from);
      EXPECT_EQ(kick.to, 0.0f);
      EXPECT_EQ(kick.rate, c.rate);
    }
  }
  s.h.run(1.5);
  EXPECT_EQ(s.h.divergence(), "");
}

// A weapon type outside the table from the server would index past it: the client refuses the
// call where it reads it, with a "WARNING: " line that names the type, and keeps its weapon; a
// valid call after it still runs.
TEST(PlayerObjectWeapon, ClientRefusesATypeOutsideTheTable) {
  ArmedSession s(1, false);
  const int32_t weaponId = s.weapon(0)->objectUID;
  Client* client = s.h.clients[0].get();
  RuntimeClass* call = RuntimeClassManager::getInstance()->findById(hashClassName("PlayerObjectSetWeaponRPC"));
  ASSERT_NE(call, nullptr);
  for (int32_t type : {10, -1, 1 << 20}) {
    SCOPED_TRACE(type);
    const int before = s.h.env.countInLog("WARNING: ");
    const std::string line =
        "WARNING: PlayerObjectSetWeaponRPC::serializeArgs(): weapon type " + std::to_string(type) + " refused.";
    PlayerObject* copy = s.on(*client, s.ship(0));
    // As a hostile server writes it: the ship, the type, level 3.
    Packet p;
    client->makeCurrent();
    p.doClassID(call);
    OxaBase* target = copy;
    p.doPointer2(target);
    int32_t sentType = type, level = 3;
    p.doInt(sentType);
    p.doInt(level);
    p.rewindToRead();
    EXPECT_FALSE(RPC::receive(&p, false));
    NetRole::clearCurrent();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(s.h.env.countInLog("WARNING: "), before + 1);
    EXPECT_EQ(s.h.env.countInLog(line), 1);
    ASSERT_NE(copy->weapon(), nullptr);
    EXPECT_EQ(copy->weapon()->objectUID, weaponId);
    EXPECT_EQ(copy->weapon()->powerLevel, 0);
  }
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 3); });
  s.h.frames(2);
  EXPECT_EQ(s.on(*s.h.clients[0], s.ship(0))->weapon()->powerLevel, 3);
  EXPECT_EQ(s.h.divergence(), "");
}

// The ship's savegame part: type and level, the level kept in the profile when written; a
// wave savegame gives back no more than the profile's saved level. A type or level that the
// file should not hold is mended with a "WARNING: " line, never fatal.
TEST(PlayerObjectSavegame, WeaponTypeAndLevelRoundTrip) {
  const struct {
    const char* name;
    int32_t savedType, savedLevel;  // written into the file
    int32_t profileLevel;           // the profile's saved level when it is read
    int32_t savegameType;
    int32_t level;  // the weapon's level after reading
    int32_t type;   // and its type
    int warnings;
  } cases[] = {
      {"wave save under the cap", 7, 3, 9, SAVEGAME_WAVE, 3, 7, 0},
      {"wave save capped", 7, 6, 4, SAVEGAME_WAVE, 4, 7, 0},
      {"planet save not capped", 7, 6, 4, SAVEGAME_PLANET, 6, 7, 0},
      {"the swarm launcher", 8, 2, 9, SAVEGAME_WAVE, 2, 8, 0},
      {"the last type", 9, 1, 9, SAVEGAME_PLANET, 1, 9, 0},
      // Refused on the server, which plays on with the machine gun and says so once.
      {"type outside the table", 12, 2, 9, SAVEGAME_WAVE, 2, 7, 1},
      {"type below the table", -1, 2, 9, SAVEGAME_WAVE, 2, 7, 1},
      {"type far outside the table", 1 << 20, 2, 9, SAVEGAME_WAVE, 2, 7, 1},
      {"level below 0", 7, -4, 9, SAVEGAME_WAVE, 0, 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArmedSession s(1, false);
    ProfileData& profile = gameState->profiles.current();
    // The writer's own part: the current weapon's type and level, the level into the profile.
    s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 5); });
    s.h.frames(2);
    profile.savedWeaponLevel = 0;
    {
      SnapshotPacket out;
      s.h.asServer([&] { s.ship(0)->restoreFromSavegame(SAVEGAME_WAVE, &out); });
      EXPECT_EQ(profile.savedWeaponLevel, 5);
      SnapshotPacket in(out.size());
      in.doBytes(const_cast<uint8_t*>(out.data()), out.size());
      in.rewindToRead();
      uint32_t id = 0;
      in.doUInt(id);
      int32_t type = 0, level = 0;
      in.doInt(type);
      in.doInt(level);
      EXPECT_EQ(type, ShipWeapon::TYPE_MACHINE_GUN);
      EXPECT_EQ(level, 5);
    }
    // The file as another build or a damaged disk may have left it.
    SnapshotPacket file;
    uint32_t id = 1;
    file.doUInt(id);
    int32_t type = c.savedType, level = c.savedLevel;
    file.doInt(type);
    file.doInt(level);
    file.rewindToRead();
    profile.savedWeaponLevel = c.profileLevel;
    const int before = s.h.env.countInLog("WARNING: ");
    s.h.asServer([&] { s.ship(0)->restoreFromSavegame(c.savegameType, &file); });
    s.h.frames(2);
    EXPECT_EQ(s.h.env.countInLog("WARNING: ") - before, c.warnings);
    for (NetRole* role : s.roles()) {
      PlayerObject* ship = s.on(*role, s.ship(0));
      ASSERT_NE(ship->weapon(), nullptr);
      EXPECT_EQ(ship->weapon()->powerLevel, c.level);
      EXPECT_EQ(ship->weapon()->type, c.type);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The record's savegame part ends with its ship's: a record written and read back gives the
// ship its weapon level again, on every peer.
TEST(PlayerObjectSavegame, RecordCarriesItsShipsWeapon) {
  ArmedSession s(1, false);
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 8); });
  s.h.frames(2);
  SnapshotPacket out;
  s.h.asServer([&] { s.records()[0]->restoreFromSavegame(SAVEGAME_PLANET, &out); });
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), ShipWeapon::TYPE_MACHINE_GUN, 1); });
  s.h.frames(2);
  SnapshotPacket in(out.size());
  in.doBytes(const_cast<uint8_t*>(out.data()), out.size());
  in.rewindToRead();
  s.h.asServer([&] { s.records()[0]->restoreFromSavegame(SAVEGAME_PLANET, &in); });
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0);
  s.h.frames(2);
  for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, s.ship(0))->weapon()->powerLevel, 8);
  EXPECT_EQ(s.h.divergence(), "");
}
