#pragma once
// Wave 109, "Viruvor Multiplicity", at twice the field: one superchick inside the group that
// breeds the next generation from every death, down to the chicks; the wave is over once the
// last of them is gone, and then the ship says that was hard.
#include "game/session/Wave.h"

class WaveBossMultiplicity : public Wave {
  OXA_DECLARE_CLASS()
  WaveBossMultiplicity();

  void local_startWave() override;
  void local_createWave() override;
  void local_endWave() override;
};
