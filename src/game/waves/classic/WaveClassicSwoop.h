#pragma once
// Wave 40, "The Replacements": a block of eight columns by five rows hangs from an invisible
// anchor that sways slowly left and right. Each column first fills with chicks, one every half
// second, each dropping in from above the top edge, swooping below the centre and gliding up
// into its slot; once the last chick of a column is gone, five chickens come the same way into
// the same five slots. Every one of the eighty has to be shot.
//
// Per column a capped queue lets one squad out at a time: the chicks' squad, then the
// chickens'. A squad is a plain group whose only member is its release queue; the queue empties
// and goes, the squad goes with it, and the column queue lets the next squad out.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassicSwoop : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 8;
  static constexpr int ROWS = 5;
  // A squad's members leave its release queue at once, then one every half second.
  static constexpr double RELEASE_INTERVAL = 0.5;
  // The entry path: a fifth of it a second, cut after 3 s, when 0.6 of it is flown.
  static constexpr float ENTRY_RATE = 0.2f;
  static constexpr double ENTRY_LIFETIME = 3.0;
  // From where the entry left it into the slot within 2 s, easing in and out.
  static constexpr int32_t SLOT_BLEND = 6;
  static constexpr float SLOT_BLEND_RATE = 0.5f;
  // The anchor's sway: one lap of its flat loop in 8 s.
  static constexpr float SWAY_RATE = 0.125f;

  WaveClassicSwoop();
  void local_createWave() override;

  // The slot of column i (0 at the left) and row k (0 at the top), in fixed units.
  static Vector3 slotOf(int i, int k);
  // The sideways handle at the entry's lowest point: the outer columns swing wider.
  static float swingOf(int i);
  // The replacements' body frames by row; the chicks have no frame of their own.
  static int32_t chickenFrameOf(int k) { return 28 + 2 * k; }
};
