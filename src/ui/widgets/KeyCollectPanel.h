#pragma once
// A card of the unlockables screen: an option's title, hint and price in keys, then, as the
// current profile's keys allow, nothing more, a button that buys the option, or once bought
// the OFF/ON selector that switches it. Buying spends the profile's keys and switches the
// option on.
#include <string>

#include "engine/core/Renderable.h"

class MenuButton;
class ListSelector;

class KeyCollectPanel : public Renderable {
 public:
  static constexpr int WIDTH = 240, HEIGHT = 340;
  static constexpr uint32_t TEXT_COLOUR = 0xFFBF80FF;
  enum : int { CANNOT_AFFORD = 1, CAN_AFFORD = 2, BOUGHT = 3 };

  // An option index outside 0..19 is clamped.
  KeyCollectPanel(float x, float y, float z, std::string title, std::string hint, int unlockable, int price);
  ~KeyCollectPanel() override;

  // Follows the profile into the state it calls for, then the children, then a purchase.
  void tick(double t, double dt) override;
  void render() override;
  // Rebuilds the card for the new state.
  void onStateChange() override;

  // The state the current profile calls for.
  int wantedState() const;
  // The selector of a bought option, else null.
  ListSelector* selector() const;

  MenuButton* button = nullptr;
  std::string title;
  std::string hint;
  int unlockable = 0;
  int price = 0;
};
