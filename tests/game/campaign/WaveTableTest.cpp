#include "game/campaign/WaveTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/session/ControllerSession.h"
#include "game/session/Wave.h"
#include "engine/core/RuntimeClassManager.h"

using controllertest::ControllerSession;

// Rows the campaign fixes, one per kind of entry: the first wave, variants in the feather
// planet, the one droid attack, a class on two planets under two variants, the safeboxes and
// their exceptions, and the boss of every planet.
TEST(WaveTableRows, CampaignRows) {
  const struct {
    int32_t wave;
    const char* className;
    int32_t variant;
  } cases[] = {
      {0, "WaveClassicFlag", 0},       {8, "WaveSafeboxIntroduction", 0}, {9, "WaveBossSuperchick", 0},
      {31, "WaveFeatherBelt", 1},      {32, "WaveFeatherAmbush", 2},      {57, "WaveCyclone", 0},
      {103, "WaveCyclone", 1},         {92, "WaveDroidAttack", 1},        {68, "WaveInvaderCrossing", 2},
      {78, "WaveSupernovaSafebox", 0}, {77, "WaveSupernova", 7},          {108, "WaveSafebox", 1},
      {118, "WaveSafebox", 2},         {119, "WaveBossEggCannon", 0},     {117, "WaveThreeRingCircus", 0},
  };
  for (auto c : cases) {
    EXPECT_STREQ(WaveTable::row(c.wave).className, c.className) << c.wave;
    EXPECT_EQ(WaveTable::row(c.wave).variant, c.variant) << c.wave;
  }
}

// What the whole table keeps to: bosses exactly at the tenth wave of each planet; the plain
// safebox with variant 0 on planets 1 to 5, 8 and 9; planet 3 only of feather waves; 72
// classes in all.
TEST(WaveTableRows, TheWholeTableKeepsItsPattern) {
  std::set<std::string> classes;
  for (int32_t w = 0; w < WaveTable::WAVE_COUNT; ++w) {
    const WaveRow& r = WaveTable::row(w);
    classes.insert(r.className);
    EXPECT_EQ(WaveTable::isBossClass(r.className), w % 10 == 9) << w;
    EXPECT_GE(r.variant, 0) << w;
    EXPECT_LE(r.variant, 7) << w;
    if (w / 10 == 3 && w % 10 < 8) {
      EXPECT_EQ(std::strncmp(r.className, "WaveFeather", 11), 0) << w;
    }
  }
  for (int32_t w : {18, 28, 38, 48, 58, 88, 98}) {
    EXPECT_STREQ(WaveTable::row(w).className, "WaveSafebox") << w;
    EXPECT_EQ(WaveTable::row(w).variant, 0) << w;
  }
  EXPECT_EQ(classes.size(), 72u);
}

TEST(WaveTableDeathTest, WaveOutsideTheCampaignIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int32_t w : {-1, 120}) {
    GameController gc;
    gc.wave = w;
    EXPECT_DEATH(gc.createWaveObject(), "Unknown wave\\.") << w;
  }
}

// Every row names a wave class that the program can make: the controller asks for no other.
TEST(WaveTableWaves, EveryRowHasItsWaveClass) {
  for (int32_t w = 0; w < WaveTable::WAVE_COUNT; ++w) {
    const RuntimeClass* c = RuntimeClassManager::getInstance()->findByName(WaveTable::row(w).className);
    ASSERT_NE(c, nullptr) << w << " " << WaveTable::row(w).className;
    EXPECT_TRUE(c->isKindOf(Wave::staticRuntimeClass())) << w;
    EXPECT_NE(c->objectFactory, nullptr) << w;
  }
}

// The wave of a row is made on every peer with the same id, of the row's class with its variant
// and, in a boss row, the boss flag; it is no child of the tree.
TEST(WaveTableWaves, RowWaveOnEveryPeer) {
  for (int32_t wave : {31, 39}) {
    ControllerSession s(1);
    ASSERT_TRUE(s.runToState(4));
    s.asServer([&] { GameController::setWave(s.gc, wave); });
    ASSERT_TRUE(s.runToState(6));
    s.h.frames(2);
    const int32_t id = s.gc->getCurrentWave()->objectUID;
    for (GameController* gc : s.copies()) {
      const Wave* w = gc->getCurrentWave();
      ASSERT_NE(w, nullptr) << wave;
      EXPECT_EQ(w->getRuntimeClass()->cppName, WaveTable::row(wave).className);
      EXPECT_EQ(w->objectUID, id);
      EXPECT_EQ(w->variant, WaveTable::row(wave).variant);
      EXPECT_EQ(w->bBoss, wave == 39);
      EXPECT_EQ(w->getParent(), nullptr);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}
