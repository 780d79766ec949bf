/*
 * Shows a column of buttons and, after the base class has ticked them, opens a new screen for each
 * one clicked. Pages are built afresh at each click, so they start from the settings as they are
 * then. Nothing is kept of an opened page: it goes to menus::open and this menu holds no pointer
 * to it.
 */
#include "ui/menus/OptionsScreen.h"

#include "engine/core/Oxa.h"
#include "ui/menus/ControlsScreen.h"
#include "ui/menus/HelpScreen.h"
#include "ui/menus/NetworkWizardScreen.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/menus/OptionsPages.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/widgets/WidgetResources.h"

namespace {
MenuButton* addButton(MenuScreen* screen, float y, TextId caption) {
  MenuButton* button = new MenuButton(0, y, 0, widgets::text(caption), "");
  screen->addChild(button);
  return button;
}

}  // namespace

using menus::open;
using menus::takeClick;

OptionsScreen::OptionsScreen() {
  beginOptionsPage(this, tid::OPTIONS);
  gameplayButton = addButton(this, 100, tid::GAMEPLAY);
  controlsButton = addButton(this, 50, tid::CONTROLS);
  graphicsButton = addButton(this, 0, tid::GRAPHICS);
  soundButton = addButton(this, -50, tid::SOUND);
  networkWizardButton = addButton(this, -100, tid::NETWORKWIZARDDOTS);
  // A singleLanguage of 0 or more leaves languageButton null and the row at -150 empty; the help
  // button keeps its place.
  if (oxa->singleLanguage < 0) languageButton = addButton(this, -150, tid::CHANGELANGUAGE);
  helpButton = addButton(this, -200, tid::HELP);
  endOptionsPage(this);
}

void OptionsScreen::tickContents(double t, double dt) {
  MenuScreen::tickContents(t, dt);
  // Read and cleared in this order; several clicks in one frame all act.
  if (takeClick(gameplayButton)) open(openGameplayOptions(new MenuScreen()));
  if (takeClick(controlsButton)) open(new ControlsScreen());
  // The graphics and sound pages need a SettingsScreen, whose closing applies what was changed.
  if (takeClick(graphicsButton)) open(openGraphicsOptions(new SettingsScreen()));
  if (takeClick(soundButton)) open(openSoundOptions(new SettingsScreen()));
  if (takeClick(networkWizardButton)) open(new NetworkWizardScreen());
  // This runs in single-language mode too, with a null languageButton, so takeClick has to accept
  // null.
  if (takeClick(languageButton)) changeLanguage();
  if (takeClick(helpButton)) open(openHelp(new MenuScreen()));
}

void OptionsScreen::changeLanguage() {
  // Only the stored choice is reset; the texts on screen keep their language.
  oxa->defaultLanguage = -1;
  DialogBox* box = new DialogBox();  // a single OK button
  box->title = widgets::text(tid::CHANGELANGUAGE);
  box->text = widgets::text(tid::CHANGELANGUAGETEXT);
  box->build();
  open(box);
}
