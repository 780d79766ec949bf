/*
 * Edits the profile list in gameState directly and keeps no copy, so ticking and drawing both read
 * the current state. A tick sets the button limits, lets the children react, handles Add or
 * Delete, and then tests the rows against the pointer. The rows are not widgets: selectClickedRow
 * and renderContents each work out their places from the same ROW constants, which must therefore
 * change together with the layout.
 */
#include "ui/menus/PlayersScreen.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Sound.h"
#include "game/app/GameState.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/ContextManager.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr uint32_t CURRENT_COLOUR = 0xFFFFFFFF;
constexpr uint32_t OTHER_COLOUR = 0xFFBF80FF;

MenuButton* button(MenuButton* b, Context* screen) {
  b->setWidth(160);
  screen->addChild(b);
  return b;
}
}  // namespace

PlayersScreen::PlayersScreen() {
  using widgets::text;
  bDeleteWhenDone = true;
  widgets::findSound("pop")->play();
  addChild(new GameButton(0, 0, 0, text(tid::PLAYERS), 640, 384, true));
  addButton = button(new MenuButton(-160, -128, 0, text(tid::ADDPLAYER), ""), this);
  deleteButton = button(new MenuButton(0, -128, 0, text(tid::DELETEPLAYER), ""), this);
  deleteButton->confirmText = text(tid::CONFIRM);
  button(new BackButton(160, -128, 0, text(tid::DONE), ""), this);
}

void PlayersScreen::tickContents(double t, double dt_) {
  ProfileManager& profiles = gameState->profiles;
  const int n = profiles.countProfiles();
  // Set before the children tick, so the buttons meet this tick's input with the right state.
  addButton->bDisabled = n >= MAX_PROFILES;
  deleteButton->bDisabled = n <= 1;

  Context::tickContents(t, dt_);

  if (menus::takeClick(addButton)) {
    menus::open(new EnterNameScreen(true));
  } else if (menus::takeClick(deleteButton)) {
    // The YES of the confirmation arrives later than the count: never take the last one.
    if (profiles.countProfiles() > 1) profiles.deleteProfile(profiles.currentProfile);
  }

  // Comes after a deletion, so the rows tested are those that remain.
  if (oxa->pOxaInput->anyMouseButtonPressed()) selectClickedRow();
}

void PlayersScreen::selectClickedRow() {
  ProfileManager& profiles = gameState->profiles;
  const float x = pointerPosition.x, y = pointerPosition.y;
  for (int i = 0; i < profiles.countProfiles(); ++i) {
    const float top = ROW_TOP - ROW_HEIGHT * float(i);
    // Open below and closed above, so neighbouring rows share no point: y = 120 belongs to row 1
    // (90 < y <= 120), not to row 0. At most one row matches. Eight rows end at y = -90, above the
    // buttons' centres at -128.
    if (x >= ROW_LEFT && x < ROW_RIGHT && y > top - ROW_HEIGHT && y <= top) {
      profiles.currentProfile = i;
      // Called after the index is stored, so that whatever it does sees the new profile.
      profiles.onCurrentProfileChanged();
    }
  }
}

void PlayersScreen::renderContents() {
  // Only the top screen is drawn by the host: the panel draws the one it covers itself.
  if (owner && prev) {
    if (Context* below = dynamic_cast<Context*>(prev)) below->renderRoot();
  }
  // Drawing order is depth here: the screen below, the panel, then the names on top.
  Context::renderContents();

  const ProfileManager& profiles = gameState->profiles;
  FontQuad* font = widgets::fontMedium();
  const int n = profiles.countProfiles();
  for (int i = 0; i < n; ++i) {
    const float y = ROW_TOP - ROW_HEIGHT / 2 - ROW_HEIGHT * float(i);
    const bool current = i == profiles.currentProfile;
    // The mark is centred 10 units left of the names, at x = -160.
    if (current) font->print(ROW_LEFT - 10, y, 0, CURRENT_COLOUR, TEXT_CENTERX | TEXT_CENTERY, std::string(1, SELECTION_MARK));
    font->print(ROW_LEFT, y, 0, current ? CURRENT_COLOUR : OTHER_COLOUR, TEXT_CENTERY, profiles.slots[i].name);
  }
}
