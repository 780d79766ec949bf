/*
 * Builds a page whose items hold pointers into the application's settings, so a choice is stored
 * as it is made and Next has nothing to copy. On each tick the base class handles the items first,
 * then their clicks are read: one on the connection type recomputes the player cap, one on Next
 * closes this page and opens the country picker.
 */
#include "ui/menus/NetConfigScreen.h"

#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/menus/CountryPickerScreen.h"
#include "ui/widgets/CountryItem.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/OptionSelector.h"
#include "ui/widgets/WidgetResources.h"

using menus::H;
using menus::W;

NetConfigScreen::NetConfigScreen() {
  bDeleteWhenDone = true;
  background = uiState->pStartupBlender;
  GameSettings& s = gameState->settings;
  menus::addTitle(this, widgets::text(tid::NETCONFIGTITLE));
  connectionItem = new ListSelector(0, 100, 0, widgets::text(tid::NETCONFIGCONNECTION),
                                    widgets::text(tid::NETCONFIGCONNECTIONHINT), &s.connectionType, 0, 3,
                                    tid::ENUMNETCONNECTIONTYPE0);
  addChild(connectionItem);
  maxPlayersItem = new OptionSelector(0, 50, 0, widgets::text(tid::NETCONFIGMAXPLAYERS),
                                      widgets::text(tid::NETCONFIGMAXPLAYERSHINT), &s.maxPlayers, 2, 4, 1);
  addChild(maxPlayersItem);
  // Has to follow the creation of maxPlayersItem, whose upper limit it writes.
  applyConnectionLimit();
  addChild(new CountryItem(128, -50, 0, widgets::text(tid::SELECTYOURCOUNTRY), widgets::text(tid::SELECTYOURCOUNTRYHINT),
                           &s.countryIndex));
  menus::addBackButton(this, float(100 - W / 2), widgets::text(tid::CANCEL));
  nextButton = new MenuButton(float(W / 2 - 100), float(50 - H / 2), 0, widgets::text(tid::NEXT), "");
  nextButton->setWidth(160);
  addChild(nextButton);
}

int32_t NetConfigScreen::playerCap(int32_t connectionType) {
  static constexpr int32_t CAPS[] = {2, 3, 4, 4};
  // The range test guards the index: type 1 gives 3, while -1 or 4 falls back to 2.
  return connectionType >= 0 && connectionType <= 3 ? CAPS[connectionType] : CAPS[0];
}

void NetConfigScreen::applyConnectionLimit() {
  GameSettings& s = gameState->settings;
  // This raises the number as well as lowering it: a stored 2 becomes 4 when type 2 is chosen. The
  // smallest cap equals the item's lower limit of 2, so its range is never empty.
  s.maxPlayers = playerCap(s.connectionType);
  maxPlayersItem->maxValue = s.maxPlayers;
}

void NetConfigScreen::tickContents(double t, double dt) {
  MenuScreen::tickContents(t, dt);
  if (menus::takeClick(connectionItem)) applyConnectionLimit();
  if (menus::takeClick(nextButton)) {
    bDone = true;
    menus::open(new CountryPickerScreen());
  }
}
