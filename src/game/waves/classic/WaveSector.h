#pragma once
// Wave 2: a fan of eight columns of four birds, chickens and chicks in a checkerboard, each
// column on its own curved spoke from the rim of a large circle above the field up to a point
// near its top. The fan hangs in the frame of one invisible anchor that flies a figure-eight
// and tilts, so it swings; each column first spreads over its spoke, then gathers on its outer
// half and closes the gaps of its dead every two seconds. Only the birds count.
#include "game/session/Wave.h"

class WaveSector : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 4;
  // The circle the spokes start from: its radius, and its centre's height in field halves.
  static constexpr float RIM_RADIUS = 450.0f;
  static constexpr float RIM_HEIGHT = 1.15f;

  WaveSector();
  void local_createWave() override;
};
