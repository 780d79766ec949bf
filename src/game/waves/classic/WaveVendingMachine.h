#pragma once
// Waves 17 and 115, "Viruvor Vending Machine": nine columns hang from an invisible anchor that
// drops in from above the field and then sways on a figure of eight, tilting as it goes. Five
// columns of twelve members stand one above the other and alternate with four columns of four
// very tough barriers. Whenever a member dies, those above it slide down one place, like goods
// in a vending machine. Variant 0 stacks chickens; any other stacks egg shells, each holding an
// armoured chicken that roams the field once its shell is shot open. The barriers are optional
// and vanish once the members are gone. The columns stand at fixed world units whatever the
// field's size; only the starting heights follow it.
#include <cstdint>

#include "game/session/Wave.h"

class EnemyAnchor;
class NetBezierPath;

class WaveVendingMachine : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 9;
  static constexpr int MEMBERS = 12;   // per enemy column
  static constexpr int BARRIERS = 4;   // per barrier column
  static constexpr float COLUMN_SPAN = 500.0f;
  static constexpr float BOTTOM = 20.0f;  // the lowest place above the anchor
  static constexpr float MEMBER_GAP = 60.0f;
  static constexpr float BARRIER_GAP = 100.0f;
  static constexpr float SWAY_RADIUS = 100.0f;
  // Of the half height, above the middle: where the anchor starts, and the members above it.
  static constexpr float ANCHOR_START = 1.15f;
  static constexpr float MEMBER_START = 2.3f;
  static constexpr float BARRIER_TOUGHNESS = 10.0f;
  static constexpr float SHELL_SCALE = 0.75f;

  WaveVendingMachine();
  void local_createWave() override;

  // The x of column i, left to right; the even ones hold members, the odd ones barriers.
  static float columnX(int i) { return COLUMN_SPAN * float(i) / float(COLUMNS - 1) - COLUMN_SPAN / 2.0f; }
  static bool isMemberColumn(int i) { return i % 2 == 0; }
  // The body frame of the member (or the chicken inside it) j places up a column.
  static int32_t memberSkinFrame(int j) { return -2 * j; }

 private:
  void memberColumn(EnemyAnchor* anchor, float x, float halfHeight);
  void barrierColumn(EnemyAnchor* anchor, float x);
};
