#include "ui/menus/EnterNameScreen.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Sound.h"
#include "game/app/GameState.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr char BACKSPACE = 8;
constexpr char ENTER = 13;
}  // namespace

EnterNameScreen::EnterNameScreen(bool bAdding) {
  using widgets::text;
  bEscapeEnds = bAdding;
  bDeleteWhenDone = true;
  widgets::findSound("pop")->play();
  addChild(new GameButton(0, 0, 0, text(tid::ENTERYOURNAME), 640, 256, true));
  nameLabel = new SpriteDrawable(0, 50, 0, "", widgets::fontLarge(), 0xFFFFFFFF);
  nameLabel->layoutFlags = TEXT_CENTERY;  // from its left edge, which the tick keeps centred
  nameLabel->bShadow = false;
  addChild(nameLabel);
  okButton = new MenuButton(0, -80, 0, text(tid::OK), "");
  okButton->setWidth(160);
  addChild(okButton);
}

EnterNameScreen::~EnterNameScreen() = default;

void EnterNameScreen::tickContents(double t, double dt_) {
  Context::tickContents(t, dt_);
  OxaInput* input = oxa->pOxaInput;

  // A held key types again at the input's repeat times, as in every other text field.
  const char c = input->keyToChar(input->getPressedKey());
  if (c == BACKSPACE) {
    if (!typedName.empty()) {
      widgets::findSound("pop")->playWithPitch(2.0f);
      typedName.pop_back();
    }
  } else if (c != 0 && uint8_t(c) >= 0x20 && int(typedName.size()) < MAX_NAME_LENGTH) {
    // The code page's upper half is a name's letters too.
    widgets::findSound("pop")->play();
    typedName += c;
  }

  const bool caretOn = int64_t(std::floor(t * 8)) % 2 == 0;
  // Centred as if the caret were always there, so the name does not jump when it blinks.
  const int w = widgets::fontLarge()->getTextWidth(typedName + "_").width;
  nameLabel->position.x = float(-(w / 2));
  nameLabel->updateXform();
  nameLabel->text = caretOn ? typedName + "_" : typedName;

  std::string name = typedName;
  trim(name);
  okButton->bDisabled = name.empty();
  const bool okPressed = okButton->bHighlighted && input->anyMouseButtonPressed();
  okButton->bClicked = false;
  if (!okButton->bDisabled && (okPressed || c == ENTER)) {
    gameState->profiles.addProfile(name);
    gameState->settings.bTutorial = true;
    bDone = true;
  }
}

void EnterNameScreen::renderContents() {
  // Only the top screen is drawn by the host: the panel draws the one it covers itself.
  if (owner && prev) {
    if (Context* below = dynamic_cast<Context*>(prev)) below->renderRoot();
  }
  Context::renderContents();
}
