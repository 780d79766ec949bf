#pragma once
// Wave 20, "Roundabout Approach": 24 chickens framed by 24 chicks stream in from above the top
// edge, one every tenth of a second, loop the field clockwise (over to the right, down round
// the bottom, up the left) and after three seconds on the loop glide into their slots of an
// eight-by-six block. The block hangs from an invisible anchor that sways left and right on a
// flat loop every 8 s. A green safe-zone ring marks the middle of the loop below the centre.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassicCircular : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 6;
  static constexpr double RELEASE_INTERVAL = 0.1;
  // A fifth of the entry path a second, cut after three seconds (0.6 of it); the slot's blend
  // covers the rest in two.
  static constexpr float ENTRY_RATE = 0.2f;
  static constexpr double ENTRY_SECONDS = 3.0;
  static constexpr int32_t SLOT_BLEND_STYLE = 6;
  static constexpr float SLOT_BLEND_RATE = 0.5f;
  // One lap of the anchor's sway in 8 s.
  static constexpr float SWAY_RATE = 0.125f;
  static constexpr float SAFE_ZONE_RADIUS = 100.0f;

  WaveClassicCircular();
  void local_startWave() override;
  void local_createWave() override;

  // The slot of column i (0 at the right) and row j (0 lowest) relative to the anchor.
  static Vector3 slotOf(int i, int j);
  // The inner six by four are chickens; the outer ring of slots holds the chicks.
  static bool isChicken(int i, int j) { return i >= 1 && i <= COLUMNS - 2 && j >= 1 && j <= ROWS - 2; }
  static int32_t bodyFrameOf(int i, int j) { return 6 * i + j; }
  // The entry path's first four points for row j on a field of half size hw by hh; the fifth
  // is the slot.
  struct Entry {
    Vector3 p1, p2, p3, p4;
  };
  static Entry entryOf(int j, float hw, float hh);
  // The ring's centre, a quarter of the wave's own field below the centre.
  Vector3 safeZoneCentre() const;
};
