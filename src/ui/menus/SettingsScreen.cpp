/*
 * Applies the stored settings when closed, not when merely covered.
 */
#include "ui/menus/SettingsScreen.h"

#include "game/app/GameState.h"

void SettingsScreen::onExit(bool closing) {
  if (closing) gameState->applySettings();
}
