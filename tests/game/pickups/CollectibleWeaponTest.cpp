// The weapon pick-ups on a real ship: the power-up raises the weapon a level, a gift of the
// weapon the ship carries raises it too, a gift of another type changes the weapon and keeps
// its level; the top level is a bonus of its own. Every peer changes the weapon in step, and the
// server's log names the weapon each gift gave.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../session/ArmedSession.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"

using armedtest::ArmedSession;

namespace {

template <class T>
void dropOnShip(ArmedSession& s, const std::function<void(T*, Vector3)>& spawn) {
  s.h.asServer([&] {
    auto* item = new T();
    s.h.server->registerObject(item);
    spawn(item, s.ship(0)->position);
    OxaBase::netCallPostReplicate(item);
    OxaBase::netCallPostSpawn(item);
    OxaBase::netAddChild(s.controllerOf(*s.h.server)->collectibleLayer, item);
  });
}

}  // namespace

TEST(CollectibleWeapon, PowerUpsAndGiftsChangeTheShipsWeaponOnEveryPeer) {
  const struct {
    const char* name;
    int32_t startLevel;
    int32_t gift;  // -1: a power-up
    int32_t type, level;
    int32_t points;
  } cases[] = {
      {"power-up", 0, -1, 7, 1, 1100},
      {"power-up to the top", 19, -1, 7, 20, 100000 + 3000},
      {"gift of the same weapon", 4, 7, 7, 5, 0},
      {"gift of the same weapon to the top", 19, 7, 7, 20, 100000},
  };
  for (const auto& c : cases) {
    // The ships come in by their life cycle, which enables their spheres.
    ArmedSession s(2, false);
    for (int f = 0; f < 1000 && s.ship(0)->state != PlayerObject::STATE_ALIVE; ++f) s.h.frame();
    s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), 7, c.startLevel); });
    s.h.frames(2);
    const int32_t before = s.records()[0]->score;
    if (c.gift < 0)
      dropOnShip<CollectiblePowerup>(s, [](CollectiblePowerup* i, Vector3 at) { CollectiblePowerup::spawn(i, at, nullptr); });
    else
      dropOnShip<CollectibleGift>(s, [&](CollectibleGift* i, Vector3 at) { CollectibleGift::spawn(i, c.gift, at); });
    s.h.frames(6);
    for (NetRole* role : s.roles()) {
      const ShipWeapon* w = s.on(*role, s.ship(0))->weapon();
      ASSERT_NE(w, nullptr) << c.name;
      EXPECT_EQ(w->type, c.type) << c.name;
      EXPECT_EQ(w->powerLevel, c.level) << c.name;
    }
    // The gift's own bonus names the weapon and has points of its own; the power-up's are
    // exact. Only the other player's weapon stays.
    if (c.gift < 0) EXPECT_EQ(s.records()[0]->score - before, c.points) << c.name;
    else EXPECT_GE(s.records()[0]->score - before, c.points) << c.name;
    EXPECT_EQ(s.ship(1)->weapon()->powerLevel, 0) << c.name;
    // The server says once which weapon the gift gave; a power-up is no gift.
    const std::string line = "Player " + std::to_string(s.records()[0]->playerID) + " takes a gift: weapon " +
                             std::to_string(c.type) + " level " + std::to_string(c.level);
    EXPECT_EQ(s.h.env.countInLog(line), c.gift < 0 ? 0 : 1) << c.name;
    EXPECT_EQ(s.h.env.countInLog("takes a gift"), c.gift < 0 ? 0 : 1) << c.name;
    s.h.frames(300);
    EXPECT_EQ(s.h.divergence(), "") << c.name;
  }
}
