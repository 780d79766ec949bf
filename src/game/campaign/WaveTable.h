#pragma once
// The campaign: which wave class, with which variant, plays each of the 120 wave numbers
// (twelve planets of ten waves; the tenth of each is its boss).
#include <cstdint>

struct WaveRow {
  const char* className;
  int32_t variant;
};

class WaveTable {
 public:
  static constexpr int WAVE_COUNT = 120;
  // A number outside 0..119 is the program's fault.
  static const WaveRow& row(int32_t wave);
  // Boss waves are the classes named WaveBoss...
  static bool isBossClass(const char* className);
};
