/*
 * Draws the score table straight from the settings on every frame, so a reset made in the options
 * screen shows without any refresh. The tick works out the pulsing colour, and renderContents uses
 * it for the row that highScoreIndex names.
 */
#include "ui/menus/HighScoresScreen.h"

#include <cmath>
#include <cstring>

#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "game/core/GameMath.h"
#include "game/app/GameState.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/HighScoreOptionsScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

HighScoresScreen::HighScoresScreen(Context* backdrop) {
  using widgets::text;
  bDeleteWhenDone = true;
  background = backdrop;
  menus::addTitle(this, text(tid::HIGHSCORES));
  menus::addBackButton(this, float(100 - menus::W / 2), text(tid::OK));
  moreOptionsButton =
      new MenuButton(float(menus::W / 2 - 148), float(50 - menus::H / 2), 0, text(tid::HIGHSCOREOPTIONSDOTS), "");
  addChild(moreOptionsButton);
}

void HighScoresScreen::tickContents(double t, double dt_) {
  MenuScreen::tickContents(t, dt_);
  // The sine is mapped from -1..1 to a blend of 0..1; at 16 radians a second one pulse takes about
  // 0.39 seconds.
  highlightColour = lerpColor(0xFF80FF00, 0xFFC0FF80, float(0.5 + 0.5 * std::sin(16 * t)));
  if (menus::takeClick(moreOptionsButton)) menus::open(new HighScoreOptionsScreen(background));
}

std::string HighScoresScreen::waveHeading() {
  std::string heading = widgets::text(tid::WAVEX);
  // A text such as "Wave %d" becomes "Wave " and, once trimmed, "Wave"; a translation without the
  // placeholder is only trimmed.
  if (const size_t at = heading.find("%d"); at != std::string::npos) heading.erase(at, 2);
  trim(heading);
  return heading;
}

void HighScoresScreen::renderContents() {
  MenuScreen::renderContents();
  FontQuad* font = widgets::fontMedium();
  // One row height above the first row, at y = 180.
  widgets::fontSmall()->print(WAVE_RIGHT, FIRST_ROW_Y + ROW_HEIGHT, 0, HEADING_COLOUR, TEXT_RIGHT | TEXT_BASELINE,
                              waveHeading());
  const std::string won = widgets::text(tid::HIGHSCOREWON);
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    const HighScoreEntry& e = gameState->settings.highScores[i];
    // An index of -1 leaves all rows white.
    const uint32_t colour = i == gameState->profiles.highScoreIndex ? highlightColour : 0xFFFFFFFF;
    const float y = FIRST_ROW_Y - ROW_HEIGHT * float(i);
    // The name field comes from a file: never read past its 16 bytes.
    const std::string name(e.name, strnlen(e.name, sizeof e.name));
    font->print(NAME_LEFT, y, 0, colour, TEXT_BASELINE, name.empty() ? "..." : name);
    // The wave value 121 marks a won game and is shown as a word instead of a number.
    font->print(WAVE_RIGHT, y, 0, colour, TEXT_RIGHT | TEXT_BASELINE, e.wave == WON_WAVE ? won : formatString("%d", e.wave));
    font->print(SCORE_RIGHT, y, 0, colour, TEXT_RIGHT | TEXT_BASELINE, formatThousands(e.score));
  }
}
