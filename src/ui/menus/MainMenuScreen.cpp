/*
 * Builds the main menu and turns its button clicks into new screens. The constructor takes the
 * shared backdrop and foreground from uiState, so those must be set up first. Starting a game is
 * left to the virtual onStartGame, while the other three buttons open their screens directly.
 */
#include "ui/menus/MainMenuScreen.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "ui/UiState.h"
#include "ui/menus/CreditsMenuScreen.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/menus/OptionsScreen.h"
#include "ui/menus/PlayerGreeting.h"
#include "ui/widgets/ContextManager.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/TitleLogo.h"
#include "ui/widgets/WidgetResources.h"

using menus::open;
using menus::takeClick;

namespace {
MenuButton* addButton(OxaBase* screen, TextId text, float y) {
  auto* button = new MenuButton(0, y, 0, widgets::text(text), "");
  screen->addChild(button);
  return button;
}
}  // namespace

MainMenuScreen::MainMenuScreen() {
  bDeleteWhenDone = true;
  // Escape asks first, because closing this bottom screen ends the run.
  bConfirmEscape = true;
  background = uiState->pStartupBlender;
  foreground = uiState->pMenuForeground;
  auto* logo = new TitleLogo();
  logo->setScaleXY(0.75f);
  logo->setPosition(0, float(menus::H / 2 - 130), 0);
  BasicLink::append(logo, this);
  BasicLink::append(new PlayerGreeting(), this);
  startButton = addButton(this, tid::STARTGAME, -50);
  highScoresButton = addButton(this, tid::HIGHSCORES, -100);
  optionsButton = addButton(this, tid::OPTIONSDOTS, -150);
  creditsButton = addButton(this, tid::CREDITS, -200);
  menus::addBackButton(this, float(100 - menus::W / 2), widgets::text(tid::QUIT));
}

// The base class ticks first, so clicks registered by the widgets in this frame are handled in the
// same frame.
void MainMenuScreen::tickContents(double t, double dt) {
  MenuScreen::tickContents(t, dt);
  // Back from the start screen: what it left decoded is made here, one a frame, rather than
  // kept waiting in memory.
  if (oxa && oxa->pResourceManager && uiState->pContextManager && uiState->pContextManager->getTopScreen() == this)
    oxa->pResourceManager->makeOneReadyLate();
  // Read and cleared in this order; several clicks in one frame all act.
  if (takeClick(startButton)) onStartGame();
  if (takeClick(optionsButton)) open(new OptionsScreen());
  // The backdrop is handed over so that the new screen, and the options opened from it, keep the
  // same background.
  if (takeClick(highScoresButton)) open(new HighScoresScreen(uiState->pStartupBlender));
  if (takeClick(creditsButton)) open(openCredits());
}

// Static, so it needs no menu instance, only uiState.
MenuScreen* MainMenuScreen::openCredits() { return CreditsMenuScreen::create(uiState->pStartupBlender); }
