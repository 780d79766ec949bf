#pragma once
// Between the main menu and a running game: continue the saved mission or start a new one, the
// difficulty of a new one, how to play (one player, two, local network, Internet, playback), the
// career panel, and NEXT, which hands over to the session manager. What the screen changes is
// the current profile's; the game reads it from there.
#include <string>

#include "ui/widgets/MenuScreen.h"

class ChoiceButton;
class GameTypeSelector;
class MenuButton;
class TextBlock;

class GameStartScreen : public MenuScreen {
 public:
  GameStartScreen();
  ~GameStartScreen() override = default;

  void tickContents(double time, double dt) override;

  MenuButton* nextButton = nullptr;
  ChoiceButton* continueButton = nullptr;
  ChoiceButton* difficultyButtons[3] = {};
  MenuButton* medalsButton = nullptr;
  MenuButton* statisticsButton = nullptr;
  MenuButton* unlockablesButton = nullptr;
  GameTypeSelector* gameTypeSelector = nullptr;
  // The description of the kind of game chosen, wrapped into lines under the selector.
  TextBlock* gameTypeLine = nullptr;
  std::string gameTypeText;
  int32_t gameChoice = 0;  // 0 continue the saved mission, 1 a new one
  int32_t gameTypeChoice = 0;  // GameTypeSelector::Choice; one player first

 private:
  void startGame();
  void openCareerScreen(Context* screen, const char* name);
  void showGameTypeText(const std::string& description);

  int32_t loggedGameType = -1;
  int32_t loggedDifficulty = -1;
};
