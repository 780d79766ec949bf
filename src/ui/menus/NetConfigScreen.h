#pragma once
// The third step of the network set-up: the connection type, the largest number of players
// for network games (capped by the connection type) and the country. Next opens the country
// picker.
#include <cstdint>

#include "ui/widgets/MenuScreen.h"

class ListSelector;
class MenuButton;
class OptionSelector;

class NetConfigScreen : public MenuScreen {
 public:
  NetConfigScreen();
  ~NetConfigScreen() override = default;

  void tickContents(double t, double dt) override;

  // The largest player count a connection type carries: dial-up 2, ISDN 3, cable/ADSL and
  // T1/LAN 4; a type out of range counts as the slowest.
  static int32_t playerCap(int32_t connectionType);
  // maxPlayers becomes the cap of the stored type, and the player item cannot go above it.
  void applyConnectionLimit();

  MenuButton* nextButton = nullptr;          // child
  ListSelector* connectionItem = nullptr;    // child
  OptionSelector* maxPlayersItem = nullptr;  // child
};
