/*
 * Lays out one medal widget per entry of a fixed table and hands each its count from the current
 * profile. gameState must exist before the screen is built, while a null uiState merely leaves the
 * page without a backdrop. After that the only work per tick is to look for a click on the details
 * button, once the base class has run.
 */
#include "ui/menus/CareerMedalsScreen.h"

#include "engine/core/TextUtils.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/menus/MedalDetailsScreen.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/MedalStack.h"
#include "ui/widgets/Medals.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

// Fixed places: the arrangement does not follow the screen size.
const CareerMedalsScreen::Place CareerMedalsScreen::PLACES[15] = {
    {12, 120, 75},   {13, -120, 75},   {14, 0, 120},    {0, -320, -100}, {1, -250, -100},
    {2, 180, 220},   {3, 280, -130},   {4, -260, 50},   {5, 275, 30},    {7, -310, 190},
    {8, -180, 240},  {6, 310, 200},    {10, -130, -120}, {9, 130, -110}, {11, 0, -90},
};

CareerMedalsScreen::CareerMedalsScreen() {
  bDeleteWhenDone = true;
  background = uiState ? uiState->pStartupBlender : nullptr;
  const ProfileData& profile = gameState->profiles.current();
  for (const Place& p : PLACES) {
    // The clamped kind serves both the widget and the index into profile.medals, so the two cannot
    // disagree.
    const int kind = medalstack::clampKind(p.kind);
    addChild(new Medals(kind, p.x, p.y, 0, profile.medals[kind]));
  }
  menus::addTitle(this, widgets::text(tid::CAREERMEDALS));
  menus::addBackButton(this, float(100 - menus::W / 2), widgets::text(tid::BACK));
  nextButton = new MenuButton(float(menus::W / 2 - 100), float(50 - menus::H / 2), 0, widgets::text(tid::DETAILSDOTS), "");
  nextButton->setWidth(160);
  addChild(nextButton);
}

void CareerMedalsScreen::tickContents(double time, double dt) {
  MenuScreen::tickContents(time, dt);
  if (menus::takeClick(nextButton)) menus::open(new MedalDetailsScreen());
}
