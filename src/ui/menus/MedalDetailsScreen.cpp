/*
 * Shows one card per medal in a PanelStrip. The constructor fills the strip, and each tick scrolls
 * it before the widgets are ticked.
 */
#include "ui/menus/MedalDetailsScreen.h"

#include "engine/core/Context.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/MedalsPanel.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

MedalDetailsScreen::MedalDetailsScreen() {
  bDeleteWhenDone = true;
  background = uiState ? uiState->pStartupBlender : nullptr;
  // Must come before the loop, which adds the cards to the inner context.
  strip.addInnerContext(this);
  menus::addTitle(this, widgets::text(tid::CAREERMEDALS));
  menus::addBackButton(this, float(100 - menus::W / 2), widgets::text(tid::BACK));
  strip.addPageButtons(this, 30.0f);
  const ProfileData& profile = gameState->profiles.current();
  // Card k sits k spacings to the right, and its texts are found by offset, so the text ids must
  // run in medal order.
  for (int k = 0; k < MEDAL_COUNT; ++k)
    strip.innerContext->addChild(new MedalsPanel(PanelStrip::SPACING * float(k), 0, 0,
                                    widgets::text(TextId(tid::MEDALWAVE30MULTIKILL + k)),
                                    widgets::text(TextId(tid::MEDALWAVE30MULTIKILLHINT + k)), k, profile.medals[k]));
  strip.start();
}

MedalDetailsScreen::~MedalDetailsScreen() = default;

void MedalDetailsScreen::tickContents(double time, double dt) {
  // The strip moves and updates its buttons before the base class ticks the screen's widgets.
  strip.scroll(dt);
  strip.edgePaging(this, dt);
  strip.pageButtons();
  strip.updateButtons();
  MenuScreen::tickContents(time, dt);
}
