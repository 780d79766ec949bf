#pragma once
// The egg cannon of wave 29, which only passes through: it glides in from beyond the
// positive-x edge over 4 s, holds still for 3 s, glides back out over 4 s and is then taken
// out of the game without a death or points. It has no hit points, so shots do it no harm,
// and it never attacks; until it goes it counts as a required enemy.
#include "game/bosses/eggcannon/BossEggCannon.h"

class BossEggCannonA : public BossEggCannon {
  OXA_DECLARE_CLASS()
  // The timetable from its construction: in, rest, out; removed at the end.
  static constexpr double GLIDE_IN = 4.0;
  static constexpr double REST = 3.0;
  static constexpr double GLIDE_OUT = 4.0;
  // Where it rests: this far inside the edge, times the zoom.
  static constexpr float INSET = 110.0f;

  BossEggCannonA();
  ~BossEggCannonA() override;

  void local_construct() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossEggCannonA* cannon);

  // Where it starts and leaves to (beyond the edge), and where it rests, on a field of width w
  // at the zoom.
  static float outsideX(float w) { return 0.75f * w; }
  static float restX(float w, float zoom) { return w / 2.0f - INSET * zoom; }
};
