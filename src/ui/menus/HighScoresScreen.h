#pragma once
// The Hall of Fame: the ten rows of the high-score table (name, wave reached, score) under the
// wave column's heading, with the row of the newest entry pulsing green, and a way on to the
// options that reset the table.
#include <cstdint>
#include <string>

#include "ui/widgets/MenuScreen.h"

class MenuButton;

class HighScoresScreen : public MenuScreen {
 public:
  // backdrop: the shared menu backdrop drawn behind the screen (and behind the options it
  // opens); may be null. The host deletes the screen when it closes.
  explicit HighScoresScreen(Context* backdrop = nullptr);
  ~HighScoresScreen() override = default;

  // The pulse of the newest row, then the options when asked for.
  void tickContents(double time, double dt) override;
  // The widgets, then the table.
  void renderContents() override;

  // The baseline of row i is y = FIRST_ROW_Y - ROW_HEIGHT * i; names start at NAME_LEFT, waves
  // end at WAVE_RIGHT and scores at SCORE_RIGHT.
  static constexpr float FIRST_ROW_Y = 150.0f;
  static constexpr float ROW_HEIGHT = 30.0f;
  static constexpr float NAME_LEFT = -250.0f;
  static constexpr float WAVE_RIGHT = 100.0f;
  static constexpr float SCORE_RIGHT = 250.0f;
  static constexpr int32_t WON_WAVE = 121;  // the wave "reached" by a game that was won
  static constexpr uint32_t HEADING_COLOUR = 0xFFBF80FF;

  // The heading of the wave column: the wave banner's word without its number.
  static std::string waveHeading();

  uint32_t highlightColour = 0xFFFFFFFF;
  MenuButton* moreOptionsButton = nullptr;
};
