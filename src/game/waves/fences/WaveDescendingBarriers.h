#pragma once
// Waves 24 and 101, "The Weakest Link": eight walls, released one every three seconds, each a
// gently waved row of eight blocks across the field that slides straight down from above the
// top edge to below the bottom in ten seconds and is then removed with whatever is left of it.
// Seven blocks are barriers of very many hit points; one, at a random inner slot, is the weak
// link, and the barriers grow harder with their distance from it. The first use's weak link is
// a chicken; every later one's an egg shell whose chicken hatches when it breaks and roams
// until it is shot.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveDescendingBarriers : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ROWS = 8;
  static constexpr int BLOCKS = 8;
  static constexpr double RELEASE_INTERVAL = 3.0;
  static constexpr double FALL_SECONDS = 10.0;
  static constexpr float START_HEIGHT = 1.15f;  // of the half height, above the centre
  static constexpr float END_HEIGHT = -1.265f;  // the start's mirror, a tenth further out
  static constexpr float BARRIER_HIT_POINT_FACTOR = 10.0f;
  static constexpr float SHELL_SCALE = 0.75f;

  // What stands in a row's slot: the weak link, or a barrier by its distance from it.
  enum class Block { WeakLink, BarrierE, BarrierD, BarrierC };

  WaveDescendingBarriers();
  void local_createWave() override;

  static Block blockAt(int slot, int weakLink);
  // Slot i's place in the row on a field of half width hw, the row's wave at phase phi.
  static Vector3 slotPlace(int i, float phi, float hw);
  static float slotTilt(int i, float phi);
  // The weak link's body frame: evenly along the row.
  static int32_t bodyFrameOf(int i);
};
