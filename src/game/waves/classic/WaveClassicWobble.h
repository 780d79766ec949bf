#pragma once
// Waves 10 and 100: thirty-two chickens stream in from beyond the left edge, one every fifth of
// a second, each at the height of its own row, and glide into a block of eight columns by four
// rows in the upper half of the field. Each one is carried in by an invisible anchor that stays
// in its slot, and from its release on circles that anchor on a slow 3:2 Lissajous wobble. A
// safe-zone ring marks the lower right corner, out of the block's reach. The second use
// (variant 1) gives the chickens other body frames and wraps each one in a bubble that is
// shown 2 s and popped 2 s in turn, the first pops 5.0 to 6.0 s after the script by the slot.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassicWobble : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 4;
  // Queue members (an anchor, then its chicken) leave one every tenth of a second.
  static constexpr double RELEASE_INTERVAL = 0.1;
  // The anchor's entry takes four seconds.
  static constexpr float ENTRY_RATE = 0.25f;
  static constexpr int32_t ENTRY_EASING = 5;
  // The wobble: up to 60 units from the anchor, one figure every 10 s, never shrinking.
  static constexpr float WOBBLE_RADIUS = 60.0f;
  static constexpr float WOBBLE_CYCLES_PER_SECOND = 0.1f;
  static constexpr float SAFE_ZONE_RADIUS = 100.0f;
  // The second use's bubbles.
  static constexpr float BUBBLE_RADIUS = 40.0f;
  static constexpr double FIRST_POP = 5.0;
  static constexpr double FIRST_POP_STEP = 0.1;
  static constexpr double BUBBLE_SHOWN = 2.0;
  static constexpr double BUBBLE_POPPED = 2.0;

  WaveClassicWobble();
  void local_startWave() override;
  void local_createWave() override;

  // The slot of column i (0 at the right) and row j (0 lowest), in fixed units.
  static Vector3 slotOf(int i, int j);
  // The chicken's body frame: diagonal bands of i + j, from 24 up in the first use, 8 up in
  // the second.
  static int32_t bodyFrameOf(int32_t variant, int i, int j);
  // The second use: the first pop of the bubble of column i and row j, seconds after the
  // script, the lower right slot first.
  static double firstPopOf(int i, int j);
  // The ring's centre: near the lower right corner of the wave's own field.
  Vector3 safeZoneCentre() const;
};
