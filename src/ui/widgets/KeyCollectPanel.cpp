/*
 * Draws an unlockable's card and sells the option for keys. Each tick compares the state the
 * current profile calls for with the one shown, and a difference makes onStateChange discard the
 * children and build new ones. The children are ticked next, and a click found on the button
 * becomes a purchase written to the profile. The following tick then sees the option as bought and
 * swaps the button for the selector.
 */
#include "ui/widgets/KeyCollectPanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/TextBlock.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Sound.h"
#include "engine/media/SpriteDrawable.h"
#include "game/app/GameState.h"
#include "game/quads/ArcSkin.h"
#include "text/TextIdsFrontEnd.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/WidgetResources.h"

KeyCollectPanel::KeyCollectPanel(float x, float y, float z, std::string title_, std::string hint_, int unlockable_,
                                 int price_)
    : title(std::move(title_)), hint(std::move(hint_)), unlockable(std::clamp(unlockable_, 0, UNLOCKABLE_COUNT - 1)),
      price(price_) {
  auto* card = new ArcSkin(widgets::findFrame("gui-game-panel:1"));
  card->setBorders(25, 50, 25, 25);
  card->build(float(WIDTH), float(HEIGHT));
  setSkin(card);
  bOwnsSkin = true;
  setPosition(x, y, z);
  updateXform();
}

KeyCollectPanel::~KeyCollectPanel() = default;

int KeyCollectPanel::wantedState() const {
  const ProfileData& p = gameState->profiles.current();
  // Ownership is tested first, so a bought option stays BOUGHT however few keys are left. At a
  // price of 5, 4 keys give CANNOT_AFFORD and 5 give CAN_AFFORD.
  if (p.unlocked[unlockable]) return BOUGHT;
  return p.keyCount >= price ? CAN_AFFORD : CANNOT_AFFORD;
}

ListSelector* KeyCollectPanel::selector() const {
  // No pointer to the selector is kept, so it is found by its type among the children.
  for (OxaBase* o = getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
    if (auto* s = dynamic_cast<ListSelector*>(o)) return s;
  return nullptr;
}

void KeyCollectPanel::tick(double t, double dt) {
  // Done before the children tick, so that the button read below belongs to the state just
  // settled.
  const int wanted = wantedState();
  if (wanted != state) {
    state = stateGoto = wanted;
    timeInState = 0;
    stateLeft = 0;
    onStateChange();
  }
  OxaBase::tick(t, dt);
  if (button && button->bClicked) {
    // Cleared so that one click spends the price once.
    button->bClicked = false;
    ProfileData& p = gameState->profiles.current();
    p.keyCount -= price;
    p.unlocked[unlockable] = true;
    p.unlockableOn[unlockable] = 1;
    widgets::findSound("keyCollect")->play();
  }
}

void KeyCollectPanel::render() {
  Renderable::render();
  if (bVisible) OxaBase::render();
}

void KeyCollectPanel::onStateChange() {
  destroyChildren();
  // The old button went with the children, so the pointer must not outlive them. It stays null
  // unless the state is CAN_AFFORD, which is why tick tests it.
  button = nullptr;
  const float x = position.x, y = position.y, z = position.z;
  auto* heading = new SpriteDrawable(x, y + 150, z, title, widgets::fontMedium(), 0xFFFFFFFF);
  heading->layoutFlags |= 0x10;
  heading->color = TEXT_COLOUR;
  addChild(heading);
  SpriteDrawable templ(x, y, z, hint, widgets::fontSmall(), TEXT_COLOUR);
  templ.layoutFlags = 0x14;
  templ.bShadow = false;
  addChild(new TextBlock(&templ, widgets::fontSmall()->lineHeight));
  if (state == CANNOT_AFFORD || state == CAN_AFFORD) {
    auto* cost = new SpriteDrawable(x, y - 100, z, formatString("\x0f %d", price), widgets::fontMedium(), 0xFFFFFFFF);
    cost->layoutFlags = 0x24;
    addChild(cost);
  }
  if (state == CAN_AFFORD) {
    button = new MenuButton(x, y - 130, z, widgets::text(tid::UNLOCK), "");
    button->setWidth(200);
    addChild(button);
  }
  if (state == BOUGHT) {
    ProfileData& p = gameState->profiles.current();
    // The selector works directly on the profile's flag: 0 shows the OFF text and 1 the text with
    // the next id.
    auto* onOff = new ListSelector(x, y - 130, z, "", "", &p.unlockableOn[unlockable], 0, 1, tid::OFF);
    onOff->setWidth(200);
    addChild(onOff);
  }
}
