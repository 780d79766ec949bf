/*
 * While highlighted, the item polls for a pressed key each tick and binds the code it gets; the
 * value it draws is the name found for the stored code.
 */
#include "ui/widgets/KeyBindingItem.h"

#include <utility>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "game/app/GameState.h"
#include "ui/widgets/WidgetResources.h"


KeyBindingItem::KeyBindingItem(float x, float y, float z, std::string caption_, std::string hint_, int* key)
    : MenuItem(x, y, z, std::move(caption_), std::move(hint_)), pKey(key) {}

KeyBindingItem::~KeyBindingItem() = default;

void KeyBindingItem::bind(int* key, int code) {
  GameSettings& s = gameState->settings;
  // Clearing comes before the assignment because *key may be one of these settings: rebinding a
  // control to its present code zeroes it here and the last line restores it.
  for (auto& action : s.keys)
    for (int32_t& k : action)
      if (k == code) k = 0;
  if (s.chatKey == code) s.chatKey = 0;
  *key = code;
}

void KeyBindingItem::tick(double t, double dt) {
  MenuItem::tick(t, dt);
  if (!bHighlighted) return;
  const int code = oxa->pOxaInput->findPressedKey();
  if (code == 0 || code == DIK_ESCAPE) return;
  bind(pKey, code);
}

void KeyBindingItem::renderValue(float x, float y, float z) {
  // A code outside the name table is shown as entry 0, like an unbound control, instead of
  // indexing past the names.
  const int code = *pKey >= 0 && *pKey < KEY_ENTRY_COUNT ? *pKey : 0;
  drawCentredText(x, y, z, oxa->pOxaInput->keyNames[code], widgets::fontMedium());
}
