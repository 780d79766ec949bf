#pragma once
// A wave outside the campaign, made only by its class id: twelve enemies at random points above
// the top edge, four egg-dropping UFOs, four chickens and four chicks, each flying in and then
// wandering the field on random curves for as long as it lives. Every enemy but the last
// carries a bubble sized to it, tied to the enemy made after it: the bubble goes as soon as
// either of the two is gone, so the chain is broken from its last link, the chick without a
// bubble. No banner title.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class Enemy;

class WaveUnlisted3 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ENEMIES = 12;
  static constexpr int PER_KIND = 4;
  enum class Kind { Ufo, Chicken, Chick };
  static constexpr int32_t CHICKEN_FRAME = 24;
  // The UFOs lean a quarter of their heading's cosine, the birds half.
  static constexpr int32_t UFO_FACING = 2;
  // The wandering: 100 units a second to targets across most of the field, drawn anew each
  // time a curve begins.
  static constexpr float CURVE_SPEED = 100.0f;
  static constexpr float CURVE_TANGENT = 200.0f;
  static constexpr float TARGET_X1 = -0.9f, TARGET_Y1 = 0.9f, TARGET_X2 = 0.9f, TARGET_Y2 = -0.6f;
  // The start height, in field heights above the centre: a fifth of the half height above the top.
  static constexpr float START_HEIGHT = 0.6f;
  // A bubble's timetable: its first pop lies beyond any wave.
  static constexpr double FIRST_POP = 999.0;
  static constexpr double SHOWN = 999.0;
  static constexpr double POPPED = 1.0;

  void local_createWave() override;

  static Kind kindOf(int n) { return n < PER_KIND ? Kind::Ufo : n < 2 * PER_KIND ? Kind::Chicken : Kind::Chick; }
  // The size of enemy n's bubble, carried by enemy n and made with enemy n + 1.
  static float radiusOf(int n);
  // An enemy's start for a draw in [0, w) across the field of width w and height h.
  static Vector3 startOf(float draw, float w, float h);
};
