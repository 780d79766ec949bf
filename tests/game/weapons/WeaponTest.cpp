#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameHarness.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponMachineGun.h"

using gametest::GameHarness;

// Profiles, savegames and gifts name all ten types: each type of the table gives a weapon;
// one this build has no class for gives the machine gun and says so on a "WARNING: " line.
TEST(WeaponFactory, EveryTypeOfTheTableGivesAWeapon) {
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
    const std::string line = "weapon type " + std::to_string(c.type) + " (" + c.name + ") is not in this build";
    const int namedBefore = h.env.countInLog(line);
    std::unique_ptr<Weapon> w(Weapon::createByType(c.type));
    ASSERT_NE(w, nullptr);
    if (Weapon::isTypeBuilt(c.type)) {
      EXPECT_EQ(w->type, c.type);
      EXPECT_EQ(h.env.countInLog("WARNING: "), warningsBefore);
    } else {
      EXPECT_NE(dynamic_cast<WeaponMachineGun*>(w.get()), nullptr);
      EXPECT_EQ(w->type, Weapon::TYPE_MACHINE_GUN);
      EXPECT_EQ(h.env.countInLog("WARNING: "), warningsBefore + 1);
      EXPECT_EQ(h.env.countInLog(line), namedBefore + 1);
    }
    // Not owned yet: the level stays unset until setOwner.
    EXPECT_EQ(w->powerLevel, -1);
    EXPECT_EQ(w->playerOwner.get(), nullptr);
  }
  EXPECT_TRUE(Weapon::isTypeBuilt(Weapon::TYPE_MACHINE_GUN));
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
