/*
 * Sets up a strip of cards, one per row of OPTIONS, and keeps the engine colour switches of the
 * current profile consistent while the cards change them. The strip's inner context is linked to
 * the screen before the cards go into it, and strip.start comes last in the constructor. Each tick
 * copies the switches, moves the strip, lets the base class run and then compares the switches
 * with the copy. The balance and the unlocked count are read afresh at each drawing.
 */
#include "ui/menus/CareerUnlockablesScreen.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "game/core/GameMath.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/KeyCollectPanel.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

// The index column uses each number from 0 to 19 once, out of order, so a card's place in the
// strip says nothing about its slot in the profile.
const CareerUnlockablesScreen::Option CareerUnlockablesScreen::OPTIONS[PANELS] = {
    {tid::UNLOCKABLESPACESHIPCOLORORANGE, 18, 10}, {tid::UNLOCKABLESPACESHIPCOLORBLUE, 19, 10},
    {tid::UNLOCKABLESPACESHIPCOLORGREEN, 17, 10},  {tid::UNLOCKABLELEOTARDVIRUVORS, 15, 20},
    {tid::UNLOCKABLEDIFFICULTY2, 0, 40},           {tid::UNLOCKABLEPROGRESSINDICATOR, 3, 50},
    {tid::UNLOCKABLEPOINTSINDICATOR, 2, 50},       {tid::UNLOCKABLEDAMAGEINDICATOR, 1, 50},
    {tid::UNLOCKABLEDESTRUCTIONMETER, 16, 50},     {tid::UNLOCKABLEGATLINGWEAPON, 7, 75},
    {tid::UNLOCKABLEPLASMAWEAPON, 6, 75},          {tid::UNLOCKABLEALTERNATIVESUPER, 5, 100},
    {tid::UNLOCKABLEWAVE0WEAPONS, 13, 150},        {tid::UNLOCKABLEWAVE0SATELLITES, 14, 150},
    {tid::UNLOCKABLEFORKWEAPON, 4, 200},           {tid::UNLOCKABLEDOCKREARLEFT, 10, 250},
    {tid::UNLOCKABLEDOCKREARRIGHT, 11, 250},       {tid::UNLOCKABLEDOCKLEFT, 8, 250},
    {tid::UNLOCKABLEDOCKRIGHT, 9, 250},            {tid::UNLOCKABLEHENSOLOSPACESHIP, 12, 1000},
};

CareerUnlockablesScreen::CareerUnlockablesScreen() {
  bDeleteWhenDone = true;
  background = uiState ? uiState->pStartupBlender : nullptr;
  strip.addInnerContext(this);
  menus::addTitle(this, widgets::text(tid::CAREERUNLOCKABLES));
  menus::addBackButton(this, float(100 - menus::W / 2), widgets::text(tid::BACK));
  strip.addPageButtons(this, 128.0f);
  for (int p = 0; p < PANELS; ++p) {
    const Option& o = OPTIONS[p];
    strip.innerContext->addChild(new KeyCollectPanel(PanelStrip::SPACING * float(p), 20, 0, widgets::text(o.name),
                                                     widgets::text(TextId(o.name + 1)), o.index, o.price));
  }
  auto* key = new Renderable();
  key->setSkin(oxa->pResourceManager->get<Skin>("keyIcon:0"));
  key->setPosition(-20, float(100 - menus::H / 2), 0);
  key->updateXform();
  addChild(key);
  strip.start();
}

CareerUnlockablesScreen::~CareerUnlockablesScreen() = default;

void CareerUnlockablesScreen::tickContents(double time, double dt) {
  ProfileData& profile = gameState->profiles.current();
  int before[UNLOCKABLE_COUNT];
  // The copy must come before anything that may flip a switch; taken later, it would equal the new
  // state and the loop below would find no change.
  std::copy(std::begin(profile.unlockableOn), std::end(profile.unlockableOn), before);
  strip.scroll(dt);
  MenuScreen::tickContents(time, dt);
  strip.updateButtons();
  strip.edgePaging(this, dt);
  strip.pageButtons();
  for (int i : ENGINE_COLOURS) {
    // Only a colour that came on during this tick counts. With 17 on and 18 just bought or
    // switched on, 17 is skipped, 18 is found, all three are cleared and 18 is set again. If two
    // came on together, the earlier one in ENGINE_COLOURS wins; switching a colour off may leave
    // none on.
    if (!profile.unlockableOn[i] || before[i]) continue;
    for (int j : ENGINE_COLOURS) profile.unlockableOn[j] = 0;
    profile.unlockableOn[i] = 1;
    break;
  }
}

std::string CareerUnlockablesScreen::unlockedLine() {
  const ProfileData& profile = gameState->profiles.current();
  const int n = int(std::count_if(std::begin(profile.unlocked), std::end(profile.unlocked), [](bool b) { return b; }));
  // The localized text serves as the format string, so it must accept two ints in every language:
  // the count, then the total.
  return formatString(widgets::text(tid::UNLOCKED).c_str(), n, UNLOCKABLE_COUNT);
}

void CareerUnlockablesScreen::renderContents() {
  MenuScreen::renderContents();
  const int h = menus::H / 2;
  widgets::fontLarge()->print(0, float(100 - h), 0, 0xFFFFFFFF, 0x12,
                              formatThousands(gameState->profiles.current().keyCount));
  widgets::fontMedium()->print(0, float(50 - h), 0, 0xFFBF80FF, 0x14, unlockedLine());
}
