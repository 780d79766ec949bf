#include "game/session/GameStatsDisplay.h"

#include <gtest/gtest.h>

#include "game/app/ProfileRecord.h"

// The lines in drawing order: three times with three decimals in the small font, then the
// labelled wave column at x 0, the planet's at -50 and the game's at -100, row k at
// y = -100 - 10 k, every counter a signed decimal.
TEST(GameStatsDisplayLines, TimesThenThreeColumnsOfNineteenCounters) {
  ProfileRecord wave, planet, game;
  wave.time = 12.3456;
  planet.time = 100.0;
  game.time = 0.0004;
  wave.score = 1234;
  planet.score = -5;
  game.score = 999999999;
  wave.satelliteShotsFired = 7;
  game.enemiesKilled = 42;
  game.scoreBillions = 3;  // not shown
  const auto lines = GameStatsDisplay::lines(wave, planet, game);
  ASSERT_EQ(lines.size(), 3u + 3u * GameStatsDisplay::ROW_COUNT);
  const struct {
    size_t index;
    const char* text;
    float x, y;
    bool bTime;
  } cases[] = {
      {0, "wave time: 12.346", 0, 0, true},       {1, "planet time: 100.000", 0, -20, true},
      {2, "game time: 0.000", 0, -40, true},      {3, "score: 1234", 0, -100, false},
      {4, "shotsFired: 0", 0, -110, false},       {3 + 18, "satelliteShotsFired: 7", 0, -280, false},
      {3 + 19, "-5", -50, -100, false},           {3 + 38, "999999999", -100, -100, false},
      {3 + 38 + 15, "42", -100, -250, false},     {3 + 15, "enemiesKilled: 0", 0, -250, false},
  };
  for (auto c : cases) {
    EXPECT_EQ(lines[c.index].text, c.text) << c.index;
    EXPECT_FLOAT_EQ(lines[c.index].x, c.x) << c.index;
    EXPECT_FLOAT_EQ(lines[c.index].y, c.y) << c.index;
    EXPECT_EQ(lines[c.index].bTime, c.bTime) << c.index;
  }
  for (const auto& l : lines) EXPECT_EQ(l.text.find("scoreBillions"), std::string::npos);
}
