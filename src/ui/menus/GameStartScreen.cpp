/*
 * Lets the player set up a game and then starts it. The constructor lays out widgets that are
 * handed the addresses of the choices they edit: gameChoice, gameTypeChoice and the current
 * profile's difficulty. Each tick derives the disabled states from those values, runs the widgets,
 * and then acts on clicks. NEXT ends in startGame, which turns the choices into a
 * ContextNetManager and gives it to the screen host.
 */
#include "ui/menus/GameStartScreen.h"

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextBlock.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SpriteDrawable.h"
#include "game/app/GameState.h"
#include "text/TextId.h"
#include "ui/UiState.h"
#include "ui/menus/CareerMedalsScreen.h"
#include "ui/menus/CareerStatisticsScreen.h"
#include "ui/menus/CareerUnlockablesScreen.h"
#include "ui/menus/GameTypeSelector.h"
#include "ui/session/ContextNetManager.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/ChoiceButton.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/WidgetResources.h"

using menus::H;
using menus::W;
using widgets::text;

namespace {

// The left column starts 100 units in from the left edge, as x = 0 is the middle of the screen.
constexpr int X0 = 100 - W / 2;
constexpr uint32_t HINT_COLOUR = 0xFF604080;

SpriteDrawable* addHintLine(OxaBase* parent, float x, float y, TextId id) {
  auto* line = new SpriteDrawable(x, y, 0, text(id), widgets::fontSmall(), HINT_COLOUR);
  line->layoutFlags = 2;
  line->bShadow = false;
  BasicLink::append(line, parent);
  return line;
}

// Returns the child with its own type, so a widget can be created, added and stored in one
// expression.
template <class T>
T* add(OxaBase* parent, T* child) {
  parent->addChild(child);
  return child;
}

}  // namespace

GameStartScreen::GameStartScreen() {
  bDeleteWhenDone = true;
  // A game's own pictures are decoded while the player chooses, and made one a frame.
  if (oxa && oxa->pResourceManager) oxa->pResourceManager->prepareLate();
  background = uiState->pStartupBlender;
  // A reference, not a copy: the difficulty buttons below are given the address of a field in this
  // profile.
  ProfileData& profile = gameState->profiles.current();
  const bool bWave = profile.savegameValid[0], bPlanet = profile.savegameValid[1];

  auto* title = menus::addTitle(this, text(tid::STARTGAME));
  (void)title;
  continueButton = add(this, new ChoiceButton(X0, 150, 0, text(tid::SOLOCONTINUEGAME), "", &gameChoice, 0));
  // When both saves are valid the first one decides the hint.
  if (bWave) {
    addHintLine(this, X0 + 30, 135, tid::SOLOCONTINUEGAMEHINT1);
  } else if (bPlanet) {
    addHintLine(this, X0 + 30, 135, tid::SOLOCONTINUEGAMEHINT2);
  } else {
    // With neither save there is nothing to continue, so the choice moves to 1, a new game, which
    // also enables the difficulty buttons on the first tick.
    continueButton->bDisabled = true;
    gameChoice = 1;
    continueButton->disabledHint = text(tid::SOLOCONTINUEGAMEHINTDISABLED);
  }
  add(this, new ChoiceButton(X0, 75, 0, text(tid::SOLONEWGAME), "", &gameChoice, 1));
  addHintLine(this, X0 + 30, 60, bWave || bPlanet ? tid::SOLONEWGAMEHINT1 : tid::SOLONEWGAMEHINT2);

  static constexpr TextId captions[3] = {tid::ENUMDIFFICULTY0, tid::ENUMDIFFICULTY1, tid::ENUMDIFFICULTY2};
  static constexpr TextId hints[3] = {tid::DIFFICULTY0HINT, tid::DIFFICULTY1HINT, tid::DIFFICULTY2HINT};
  for (int i = 0; i < 3; ++i) {
    // The rows stand at y = 0, -40 and -80, and button i stands for difficulty i.
    difficultyButtons[i] =
        add(this, new ChoiceButton(X0 + 80, float(-40 * i), 0, text(captions[i]), text(hints[i]), &profile.difficulty, i));
    difficultyButtons[i]->setScaleXY(0.75f);
  }
  difficultyButtons[2]->disabledHint = text(tid::FEATURELOCKED);

  auto* career = add(this, new ToggleButton(W / 2 - 178, 66, 0, text(tid::MYCAREER), 320, 246, false));
  // These three belong to the career panel rather than to the screen itself.
  medalsButton = add<MenuButton>(career, new MenuButton(W / 2 - 178, 100, 0, text(tid::MEDALS), ""));
  statisticsButton = add<MenuButton>(career, new MenuButton(W / 2 - 178, 50, 0, text(tid::STATISTICS), ""));
  unlockablesButton = add<MenuButton>(career, new MenuButton(W / 2 - 178, 0, 0, text(tid::UNLOCKABLES), ""));

  // How to play, under the career panel: one player first and chosen.
  gameTypeSelector = add(this, new GameTypeSelector(W / 2 - 178, -120, 0, &gameTypeChoice,
                                                    ContextNetManager::playbackAvailable()));
  gameTypeSelector->setWidth(320);

  menus::addBackButton(this, float(X0), text(tid::BACK));
  nextButton = add(this, new MenuButton(W / 2 - 100, 50 - H / 2, 0, text(tid::NEXT), ""));
  nextButton->setWidth(160);
}

// The disabled flags are set before the base class ticks the widgets, so the widgets work with
// this frame's flags. A change of gameChoice made during that tick reaches the difficulty buttons
// on the next frame.
void GameStartScreen::tickContents(double t, double dt) {
  if (oxa && oxa->pResourceManager) oxa->pResourceManager->makeOneReadyLate();
  ProfileData& profile = gameState->profiles.current();
  const bool bAllowed = profile.unlockableOn[0] != 0;
  difficultyButtons[0]->bDisabled = gameChoice != 1;
  difficultyButtons[1]->bDisabled = gameChoice != 1;
  difficultyButtons[2]->bDisabled = !(gameChoice == 1 && bAllowed);
  // A profile without the unlockable cannot keep the third difficulty: a stored 2 becomes 1 here,
  // before startGame can run.
  if (!bAllowed && profile.difficulty > 1) profile.difficulty = 1;
  // Titles and descriptions alternate in the text table, hence the step of two: choice 3 reads
  // LOCALGAMETEXT + 6.
  showGameTypeText(text(TextId(tid::LOCALGAMETEXT + 2 * gameTypeChoice)));
  MenuScreen::tickContents(t, dt);
  // The log shows what the player picked, for whoever reads a report.
  if (gameTypeChoice != loggedGameType || profile.difficulty != loggedDifficulty) {
    loggedGameType = gameTypeChoice;
    loggedDifficulty = profile.difficulty;
    logLine("GameStartScreen::tickContents", "Game type %d (%s), difficulty %d", gameTypeChoice,
            text(TextId(tid::LOCALGAME + 2 * gameTypeChoice)).c_str(), profile.difficulty);
  }
  // The career screens open over this one and come back to it.
  if (menus::takeClick(medalsButton)) openCareerScreen(new CareerMedalsScreen(), "medals");
  if (menus::takeClick(statisticsButton)) openCareerScreen(new CareerStatisticsScreen(), "statistics");
  if (menus::takeClick(unlockablesButton)) openCareerScreen(new CareerUnlockablesScreen(), "unlockables");
  if (menus::takeClick(nextButton)) startGame();
}

// Called every tick, so it returns at once while the text is unchanged and rebuilds the block only
// for a new description.
void GameStartScreen::showGameTypeText(const std::string& description) {
  if (gameTypeLine && description == gameTypeText) return;
  gameTypeText = description;
  if (gameTypeLine) {
    // Unlinked from the screen before it is deleted, so the child list never holds a dangling
    // pointer.
    BasicLink::remove(gameTypeLine, this);
    delete gameTypeLine;
  }
  // Lines no wider than the block's width, centred under the selector, so that none runs off
  // the screen's right edge in any language.
  SpriteDrawable model(W / 2 - 178, -160, 0, description, widgets::fontSmall(), HINT_COLOUR);
  model.layoutFlags = TEXT_CENTERX;
  model.bShadow = false;
  model.bRemoveWhenDone = false;
  gameTypeLine = new TextBlock(&model, -1);
  BasicLink::append(gameTypeLine, this);
}

void GameStartScreen::openCareerScreen(Context* screen, const char* name) {
  logLine("GameStartScreen::tickContents", "Career screen: %s", name);
  menus::open(screen);
}

// Closes this screen and puts the session manager on the host in its place.
void GameStartScreen::startGame() {
  bDone = true;
  // Nothing of a game's is left to make once it runs.
  if (oxa && oxa->pResourceManager) oxa->pResourceManager->makeLate();
  ProfileData& profile = gameState->profiles.current();
  // A new game drops both saves of the current profile; continuing leaves the flags as they are.
  if (gameChoice == 1) profile.savegameValid[0] = profile.savegameValid[1] = false;
  auto* manager = new ContextNetManager(GameTypeSelector::gameTypeOf(gameTypeChoice),
                                        GameTypeSelector::friendsGameOf(gameTypeChoice), false);
  // Published before the manager is attached, so that code reached from attachTo already finds it
  // in uiState.
  uiState->pNetManager = manager;
  Context::attachTo(manager, uiState->pContextManager);
}
