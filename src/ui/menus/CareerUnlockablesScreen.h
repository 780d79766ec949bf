#pragma once
// The options that keys buy: twenty cards in a scrolling strip, the profile's key balance and
// how many options are unlocked. The cards buy and switch; this screen keeps the three engine
// colours exclusive.
#include "text/TextId.h"
#include "ui/menus/PanelStrip.h"
#include "ui/widgets/MenuScreen.h"

class CareerUnlockablesScreen : public MenuScreen {
 public:
  static constexpr int PANELS = 20;
  static constexpr int LAST_PAGE = 18;
  struct Option {
    TextId name;  // its hint is the next text
    int index;    // in the profile's arrays
    int price;    // keys
  };
  // In the order of the strip.
  static const Option OPTIONS[PANELS];
  // The engine colour switches, in the order they are tested.
  static constexpr int ENGINE_COLOURS[3] = {17, 18, 19};

  CareerUnlockablesScreen();
  ~CareerUnlockablesScreen() override;

  void tickContents(double time, double dt) override;
  // The cards, then the balance and the unlocked count.
  void renderContents() override;
  void setPage(int page) { strip.setPage(page); }

  // "Unlocked: n/20" for the current profile.
  static std::string unlockedLine();

  PanelStrip strip{LAST_PAGE, -150.0f, 190.0f};
};
