/*
 * Puts the settings into effect only when the exit is a closing one.
 */
#include "ui/SettingsScreen.h"

#include "game/app/Global.h"

void SettingsScreen::onExit(bool closing) {
  if (closing) global->applySettings();
}
