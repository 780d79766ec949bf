#pragma once
// Wave 119, "Egg Cannon Confrontation", the last of the game: under the egg cannon's music,
// with the view square to the field and far out, the ship calls out to the egg cannon, which
// glides in and fights until it dies. The wave is over once the cannon (and everything it
// launched) is gone.
#include "game/session/Wave.h"

class WaveBossEggCannon : public Wave {
  OXA_DECLARE_CLASS()
  WaveBossEggCannon();

  void local_startWave() override;
  void local_createWave() override;
};
