/*
 * Offers one button that resets the high-score table. The button carries a confirmation text, and
 * the tick acts once its click comes through.
 */
#include "ui/menus/HighScoreOptionsScreen.h"

#include "engine/media/Sound.h"
#include "game/app/GameState.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

HighScoreOptionsScreen::HighScoreOptionsScreen(Context* backdrop) {
  using widgets::text;
  bDeleteWhenDone = true;
  background = backdrop;
  menus::addTitle(this, text(tid::HIGHSCOREOPTIONS));
  menus::addBackButton(this, 0, text(tid::OK));
  resetButton = new MenuButton(0, 0, 0, text(tid::RESETSCORES), text(tid::RESETSCORESHINT));
  resetButton->confirmText = text(tid::CONFIRM);
  addChild(resetButton);
}

void HighScoreOptionsScreen::tickContents(double t, double dt_) {
  MenuScreen::tickContents(t, dt_);
  // takeClick clears the click as it reads it, so one confirmation resets the table once.
  if (menus::takeClick(resetButton)) {
    widgets::findSound("messageBeep")->play();
    gameState->settings.resetHighScores();
    // Rows count from 0, so -1 matches none and the high-score screen stops highlighting a row
    // that no longer holds the new entry.
    gameState->profiles.highScoreIndex = -1;
  }
}
