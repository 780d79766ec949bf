/*
 * Builds two settings pages whose widgets are handed addresses inside gameState->settings, so the
 * settings must stay in place while the pages exist. The first page offers the sensitivity, shows
 * two fixed keys and opens the second from its button; openKeyBindings fills the second into
 * whatever screen the caller supplies. On both, beginOptionsPage comes before the items and
 * endOptionsPage after them.
 */
#include "ui/menus/ControlsScreen.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "game/app/GameState.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/KeyBindingItem.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/menus/OptionsPages.h"
#include "ui/widgets/WidgetResources.h"

using widgets::text;

namespace {
constexpr int ITEM_WIDTH = 192;
constexpr uint32_t FIXED_KEY_COLOUR = 0xFF604080;

// The indices of settings.keys, one row per action.
enum KeyAction { LEFT, RIGHT, UP, DOWN, FIRE, ALT_FIRE, MISSILE };

// A disabled entry with the name of its fixed key drawn in its frame.
void addFixedKey(MenuScreen* screen, float y, TextId caption, TextId disabledHint, const std::string& keyText) {
  MenuItem* item = new MenuItem(0, y, 0, text(caption), "");
  item->bDisabled = true;
  item->disabledHint = text(disabledHint);
  item->setWidth(ITEM_WIDTH);
  screen->addChild(item);
  SpriteDrawable* key = new SpriteDrawable(0, y, 0, keyText, widgets::fontMedium(), FIXED_KEY_COLOUR);
  key->bShadow = false;
  key->layoutFlags = 0x15;  // the default 5, centred vertically too, like the item beside it
  screen->addChild(key);
}
}  // namespace

ControlsScreen::ControlsScreen() {
  GameSettings& s = gameState->settings;
  beginOptionsPage(this, tid::CONTROLS);
  ListSelector* sensitivity = new ListSelector(0, 150, 0, text(tid::SENSITIVITY), text(tid::SENSITIVITYHINT),
                                               &s.sensitivity, 0, 4, tid::ENUMSENSITIVITY0);
  sensitivity->setWidth(ITEM_WIDTH);
  addChild(sensitivity);
  // This key is a single input code, so its name is looked up in keyNames; the emergency
  // combination below is a text of its own.
  addFixedKey(this, 25, tid::CONTROLSINGAMEMENU, tid::CONTROLSINGAMEMENUHINT, oxa->pOxaInput->keyNames[DIK_ESCAPE]);
  addFixedKey(this, -25, tid::CONTROLSEMERGENCY, tid::CONTROLSEMERGENCYHINT, text(tid::CONTROLSEMERGENCYCOMBO));
  keyListButton = new MenuButton(0, -100, 0, text(tid::CONTROLS0DOTS), "");
  addChild(keyListButton);
  endOptionsPage(this);
}

void ControlsScreen::tickContents(double t, double dt) {
  SettingsScreen::tickContents(t, dt);
  // The key list goes into a plain MenuScreen, not a SettingsScreen, so closing it does not pass
  // through SettingsScreen::onExit.
  if (menus::takeClick(keyListButton)) menus::open(openKeyBindings(new MenuScreen()));
}

MenuScreen* openKeyBindings(MenuScreen* screen) {
  GameSettings& s = gameState->settings;
  beginOptionsPage(screen, tid::CONTROLS0);
  // The table is in display order, KeyAction in storage order: the first row, UP, edits
  // s.keys[2][0]. Reordering the enum would attach captions to the wrong bindings, while the rows
  // here can move freely.
  const struct {
    float y;
    TextId caption;
    KeyAction action;
  } keys[] = {{150, tid::CONTROLSUP, UP},         {100, tid::CONTROLSDOWN, DOWN},
              {50, tid::CONTROLSLEFT, LEFT},      {0, tid::CONTROLSRIGHT, RIGHT},
              {-50, tid::CONTROLSFIRE, FIRE},     {-100, tid::CONTROLSALTFIRE, ALT_FIRE},
              {-150, tid::CONTROLSMISSILE, MISSILE}};
  for (const auto& k : keys) {
    auto* item = new KeyBindingItem(0, k.y, 0, text(k.caption), text(tid::CONTROLSHINT), &s.keys[k.action][0]);
    item->setWidth(ITEM_WIDTH);
    screen->addChild(item);
  }
  // The heights repeat those of the fire, alternate fire and missile rows above, so moving one of
  // those rows means moving its selector too. At x 192, one item width, each selector stands a
  // column to the side.
  const struct {
    float y;
    int32_t* button;
  } mice[] = {{-50, &s.mouseButtons[0]}, {-100, &s.mouseButtons[1]}, {-150, &s.mouseButtons[2]}};
  for (const auto& m : mice) {
    ListSelector* item = new ListSelector(float(ITEM_WIDTH), m.y, 0, "", text(tid::CONTROLSMOUSEBUTTONSHINT), m.button,
                                          0, 2, tid::ENUMCONTROLSMOUSEBUTTON0);
    item->setWidth(ITEM_WIDTH);
    screen->addChild(item);
  }
  endOptionsPage(screen);
  return screen;
}
