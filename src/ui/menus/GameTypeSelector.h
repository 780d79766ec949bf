#pragma once
// The choice of how to play: one selector stepping through the kinds of game the session
// manager runs (one player, two players on this computer, local network, Internet with friends,
// Internet, and the playback of the last recording when there is one), each shown by its title
// with its one-line description as the hint.
#include "ui/widgets/OptionSelector.h"

class GameTypeSelector : public OptionSelector {
 public:
  enum Choice { SINGLE = 0, TWO_PLAYERS = 1, LAN = 2, INTERNET_FRIENDS = 3, INTERNET = 4, PLAYBACK = 5 };

  // The playback is offered only with bPlayback.
  GameTypeSelector(float x, float y, float z, int* choice, bool bPlayback);
  ~GameTypeSelector() override;

  // The step, then the hint of the choice now shown.
  void tick(double t, double dt) override;
  void renderValue(float x, float y, float z) override;

  // What a choice asks of the session manager.
  static int gameTypeOf(int choice);
  static bool friendsGameOf(int choice);
};
