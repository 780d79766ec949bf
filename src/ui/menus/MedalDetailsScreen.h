#pragma once
// The medal cards of the current profile: fifteen cards in a strip that scrolls a card at a
// time, opening with medal 1 centred.
#include "ui/menus/PanelStrip.h"
#include "ui/widgets/MenuScreen.h"

class MedalDetailsScreen : public MenuScreen {
 public:
  static constexpr int LAST_PAGE = 13;

  // The counts are read from the current profile here, once.
  MedalDetailsScreen();
  ~MedalDetailsScreen() override;

  void tickContents(double time, double dt) override;
  void setPage(int page) { strip.setPage(page); }

  PanelStrip strip{LAST_PAGE, -210.0f, 210.0f};
};
