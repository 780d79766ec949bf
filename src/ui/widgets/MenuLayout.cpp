/*
 * Builds the title and back button that menu screens share and turns item clicks into one-time
 * events. The add functions hand the new widget to the screen's tree, so the returned pointer is
 * for adjusting it, not for deleting it.
 */
#include "ui/widgets/MenuLayout.h"

#include "engine/core/Context.h"
#include "ui/UiState.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuItem.h"
#include "ui/widgets/WidgetResources.h"

namespace menus {

SpriteDrawable* addTitle(Context* screen, const std::string& text) {
  // With H = 600 the title stands at y = 250 and the back button at -250.
  SpriteDrawable* title = new SpriteDrawable(0, float(H / 2 - 50), 0, text, widgets::fontLarge(), 0xFFFFFFFF);
  title->layoutFlags = 0x15;  // the default 5, centred vertically too
  screen->addChild(title);
  return title;
}

BackButton* addBackButton(Context* screen, float x, const std::string& caption) {
  BackButton* back = new BackButton(x, float(50 - H / 2), 0, caption, "");
  back->setWidth(160);
  screen->addChild(back);
  return back;
}

bool takeClick(MenuItem* item) {
  if (!item || !item->bClicked) return false;
  // Cleared on reading, so a screen that asks in every tick sees one click once.
  item->bClicked = false;
  return true;
}

void open(Context* screen) { Context::attachTo(screen, uiState->pContextManager); }

}  // namespace menus
