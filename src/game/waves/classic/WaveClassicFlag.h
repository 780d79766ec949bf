#pragma once
// Wave 0: thirty-two chicks sweep in from above and settle into a flag of eight columns and
// four rows. Each column bobs on its own anchor, a quarter second behind its left neighbour,
// and the whole flag circles slowly on a main anchor. The chicks never leave by themselves.
#include "game/session/Wave.h"

class WaveClassicFlag : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 4;

  WaveClassicFlag();
  void local_createWave() override;
};
