#pragma once
// Waves 32 and 35, "Viruvor Ambush": the feather belt's start (the view turned and zoomed out,
// a gift box) and its entry line, but of the forty items only every third is a feather; the
// others are flocks of three to seven chickens that fly in single file straight across a
// quarter faster than the feathers, among them. Items leave every 0.375 s, a flock's chickens
// every 0.25 s. Chickens that reach the far side alive are removed there, without points. The
// clean sweep is offered.
#include <cstdint>

#include "game/session/Wave.h"

class WaveFeatherAmbush : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ITEMS = 40;
  static constexpr double RELEASE_INTERVAL = 0.375;
  static constexpr double FLOCK_INTERVAL = 0.25;
  static constexpr float CHICKEN_FASTER = 1.25f;
  // A flock is 3 to 7 strong; its skins run on from a frame below 48.
  static constexpr uint32_t FLOCK_RANGE = 5;
  static constexpr int32_t SMALLEST_FLOCK = 3;
  static constexpr uint32_t SKIN_FRAMES = 48;

  WaveFeatherAmbush();
  void local_startWave() override;
  void local_createWave() override;

  static bool isFeather(int item) { return item % 3 == 0; }
};
