/*
 * Turns a mouse press over the button, or its hotkey, into mouseClick, either at once or after a
 * yes/no question. For the question, openConfirmation gives a dialog box the address of
 * dialogResult, and a later tick acts on the answer found there.
 */
#include "ui/widgets/MenuButton.h"

#include <utility>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "ui/UiState.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/WidgetResources.h"

MenuButton::MenuButton(float x, float y, float z, std::string caption_, std::string hint_)
    : MenuItem(x, y, z, std::move(caption_), std::move(hint_)) {
  setFrameSkin(widgets::findTexture("gui-game-button"), 25, 0, 0, 25);
  setWidth(256);
  captionLocation = CAPTION_CENTER;
}

MenuButton::~MenuButton() = default;

void MenuButton::tick(double t, double dt) {
  MenuItem::tick(t, dt);
  const OxaInput* input = oxa->pOxaInput;
  if (!bDisabled) {
    // The press activates, not the release.
    const bool activated = (bHighlighted && input->anyMouseButtonPressed()) ||
                           (hotkey != 0 && input->keyToChar(input->findPressedKey()) == hotkey);
    if (activated) {
      // Either string alone is enough to make the button ask first.
      if (confirmTitle.empty() && confirmText.empty()) mouseClick();
      else openConfirmation();
    }
  }
  // Even a button disabled meanwhile keeps the answer it asked for.
  if (dialogResult == 0) {
    mouseClick();
    // Back to -1, so that one confirmation runs the click once and not again on the next tick.
    dialogResult = -1;
  }
}

void MenuButton::openConfirmation() {
  DialogBox* box = new DialogBox();
  box->title = confirmTitle;
  box->text = confirmText;
  box->button1Caption = widgets::text(tid::YES);
  box->button2Caption = widgets::text(tid::NO);
  // The box is given the address of a member, so the button must outlive the box.
  box->pResult = &dialogResult;
  box->build();
  Context::attachTo(box, uiState->pContextManager);
}
