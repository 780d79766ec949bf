#pragma once
// Waves 45 and 106, "Enemy Queue": five rows hang from an invisible anchor that sways on a
// small figure of eight round the middle, tilting them a little. Each row is a queue of sixteen
// that enter one after another from a side edge (the first, third and fifth row from the left,
// the others from the right); at most seven stand in a row at once, packed towards its far end,
// and when one dies those behind it move up a place and the next comes in. A row brings three
// light enemies, a barrier, three stronger ones, a tougher barrier, three still stronger ones,
// the toughest barrier and four egg shells that each drop a coin; variant 0 chicks, chickens and
// armoured chickens, any other chickens, armoured chickens and bomber UFOs. The barriers are
// optional and vanish once the rest are gone. The rows follow the field's size.
#include <cstdint>

#include "game/session/Wave.h"

class EnemyAnchor;
class Enemy;

class WaveVendingRows : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ROWS = 5;
  static constexpr int MEMBERS = 16;  // per row
  static constexpr int32_t ACTIVE = 7;  // standing in a row at once
  static constexpr float SWAY_RADIUS = 25.0f;
  // Of the half height: the top row's height above the middle (the last row lies on it).
  static constexpr float TOP_ROW = 0.8f;
  // Of the half width: the row line's far end from the middle, its length, and the entry
  // point beyond the edge.
  static constexpr float FAR_END = 0.7375f;
  static constexpr float LINE_LENGTH = 1.6f;
  static constexpr float ENTRY = 1.1f;
  static constexpr double ENTRY_WAIT = 2.0;
  static constexpr double SLOT_LIFETIME = 2.0;
  static constexpr float SLOT_BLEND_RATE = 0.5f;
  static constexpr float SHELL_SCALE = 0.75f;
  static constexpr int32_t CHICKEN_SKIN_FRAME = 32;

  // What stands at a place in a row's queue.
  enum class Member { Chick, Chicken, Ricochet, Bomber, BarrierE, BarrierD, BarrierC, Shell };

  WaveVendingRows();
  void local_createWave() override;

  // The member at place j of a row's queue in the variant.
  static Member memberAt(int j, int32_t variant);
  // The side row i enters from (-1 the left edge, +1 the right) and its height above the middle.
  static float sideOf(int i) { return i % 2 == 0 ? -1.0f : 1.0f; }
  static float rowY(int i, float halfHeight) { return TOP_ROW * halfHeight * (1.0f - float(i) / 4.0f); }
  // Slot k's x along a row entering from side s, in the anchor's frame: slot 0 at the far end.
  static float slotX(int k, float side, float halfWidth) {
    return side * halfWidth * (-FAR_END + LINE_LENGTH * float(k) / float(ACTIVE));
  }

 private:
  void row(EnemyAnchor* anchor, int i, float halfWidth, float halfHeight);
  Enemy* makeMember(int j);
};
