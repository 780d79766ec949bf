#pragma once
// The debug statistics over the game view (server only): the times of the wave, the planet
// and the game, and 19 counters of each in three columns, in the game view's world units.
#include <string>
#include <vector>

class GameController;
class ProfileRecord;

class GameStatsDisplay {
 public:
  struct Line {
    std::string text;
    float x, y;
    bool bTime;  // a time line (the small font), else a counter (the tiny font)
  };
  static constexpr int ROW_COUNT = 19;

  // In drawing order: the three time lines, then the label column with the wave's values,
  // then the planet's column, then the game's.
  static std::vector<Line> lines(const ProfileRecord& wave, const ProfileRecord& planet, const ProfileRecord& game);
  // Prints the lines in white with the current camera.
  static void draw(const GameController& gc);
};
