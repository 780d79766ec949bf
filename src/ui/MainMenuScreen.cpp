/*
 * Builds the main menu and turns its button clicks into actions. The constructor appends the logo,
 * the greeting and the buttons to the screen; each tick lets the base class run first and then
 * reads the bClicked flags of four buttons, clearing each flag before acting on it. New screens
 * are attached to the context manager, while the quit button acts in its own click handler and is
 * not polled here.
 */
#include "ui/MainMenuScreen.h"

#include "engine/core/Oxa.h"
#include "game/app/Global.h"
#include "text/Language.h"
#include "ui/BackButton.h"
#include "ui/ContextManager.h"
#include "ui/CreditsMenuScreen.h"
#include "ui/HighScoresScreen.h"
#include "ui/MenuButton.h"
#include "ui/OptionsScreen.h"
#include "ui/PlayerGreeting.h"
#include "ui/StartupBlender.h"
#include "ui/TitleLogo.h"

namespace {
constexpr int W = 800;
constexpr int H = 600;

MenuButton* addButton(OxaBase* screen, int text, float y) {
  auto* button = new MenuButton(0, y, 0, oxa->pLanguage->getText(text), "");
  BasicLink::append(button, screen);
  return button;
}

void open(Context* screen) { Context::attachTo(screen, global->pContextManager); }
}  // namespace

MainMenuScreen::MainMenuScreen() {
  bDeleteWhenDone = true;
  bConfirmEscape = true;
  background = global->pStartupBlender;
  foreground = global->pMenuForeground;
  auto* logo = new TitleLogo();
  logo->setScaleXY(0.75f);
  logo->setPosition(0, float(H / 2 - 130), 0);
  BasicLink::append(logo, this);
  BasicLink::append(new PlayerGreeting(), this);
  startButton = addButton(this, tid::STARTGAME, -50);
  highScoresButton = addButton(this, tid::HIGHSCORES, -100);
  optionsButton = addButton(this, tid::OPTIONSDOTS, -150);
  creditsButton = addButton(this, tid::CREDITS, -200);
  // Positions count from the middle of an 800 by 600 area, so this button lands at x 100 - 400 =
  // -300 and y 50 - 300 = -250.
  auto* quit = new BackButton(float(100 - W / 2), float(50 - H / 2), 0, oxa->pLanguage->getText(tid::QUIT), "");
  quit->setWidth(160);
  BasicLink::append(quit, this);
}

void MainMenuScreen::tickContents(double t, double dt) {
  MenuScreen::tickContents(t, dt);
  // Read and cleared in this order; several clicks in one frame all act.
  if (startButton->bClicked) {
    startButton->bClicked = false;
    onStartGame();
  }
  if (optionsButton->bClicked) {
    optionsButton->bClicked = false;
    open(new OptionsScreen());
  }
  if (highScoresButton->bClicked) {
    highScoresButton->bClicked = false;
    open(new HighScoresScreen(global->pStartupBlender));
  }
  if (creditsButton->bClicked) {
    creditsButton->bClicked = false;
    open(openCredits());
  }
}

MenuScreen* MainMenuScreen::openCredits() { return CreditsMenuScreen::create(global->pStartupBlender); }
