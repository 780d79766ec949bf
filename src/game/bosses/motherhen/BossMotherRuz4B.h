#pragma once
// The yolkless egg that the last wave's egg cannon launches: a shell of weak chips round a
// wobbling egg white, at twice the first egg's size, that crosses the whole field from beyond
// the right edge to beyond the left at 300 units a second and is then taken out of the game.
#include "game/bosses/motherhen/BossMotherRuz4.h"

class BossMotherRuz4B : public BossMotherRuz4 {
  OXA_DECLARE_CLASS()
  static constexpr float SCALE = 4.0f;
  static constexpr float SPEED = 300.0f;
  static constexpr int32_t CHIP_HIT_POINTS = 10;

  BossMotherRuz4B();

  void tick(double t, double dt) override;
  void local_construct() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossMotherRuz4B* egg);
};
