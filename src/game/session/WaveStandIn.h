#pragma once
// The wave that plays a campaign row whose class the game does not have yet: it spawns
// nothing of its own and ends, like any wave, when the controller counts no enemy. It keeps
// the row it stands for, so the boss flag and the view follow the campaign.
#include <cstdint>

#include "game/session/Wave.h"

class WaveStandIn : public Wave {
  OXA_DECLARE_CLASS()
  WaveStandIn() = default;

  void serializeState(Packet* packet) override;
  // The row's own script is not built: nothing to make.
  void local_createWave() override {}
  // On every peer, as the wave is made: the wave number of the row.
  void standFor(int32_t wave);

  int32_t row = 0;
  // Off in the game, where a row without its class ends the game; the tests that walk the
  // whole campaign turn it on so that stand-ins play those rows.
  static inline bool bStandInsPlay = false;
};
