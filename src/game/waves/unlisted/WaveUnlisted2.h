#pragma once
// A wave outside the campaign, made only by its class id: 96 chicks in twelve columns of eight.
// The columns swoop down a tenth of a second apart from above the top centre to twelve evenly
// spaced places across the upper field, outermost first and alternately left and right. A
// column is a zigzag of chicks that turns with its group's heading in flight and stands
// upright (facing outward) at rest; every chick circles a small 3:2 Lissajous figure round its
// place for as long as it lives. No banner title; nothing is drawn from the generator by the
// script itself.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveUnlisted2 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int COLUMNS = 12;
  static constexpr int CHICKS_PER_COLUMN = 8;
  // The queue lets the first column go at once, then one every tenth of a second.
  static constexpr double FIRST_RELEASE = 0.0;
  static constexpr double RELEASE_SPACING = 0.1;
  // The flight is one eased path run at this share a second (2.857 s in all).
  static constexpr float FLIGHT_RATE = 0.35f;
  static constexpr int32_t FLIGHT_EASING = 5;
  // The chicks' figures: radius, laps a second, never shrinking.
  static constexpr float FIGURE_RADIUS = 10.0f;
  static constexpr float FIGURE_CYCLES = 0.25f;
  // The zigzag: every other chick stands this far to the side.
  static constexpr float ZIGZAG = 20.0f;

  void local_createWave() override;

  // The side of column k: +1 for the even columns (left of the centre), -1 for the odd ones.
  static float sideOf(int k) { return k % 2 == 0 ? 1.0f : -1.0f; }
  // Column k's resting x in half widths: the pair k / 2 counted from the outside in.
  static float restShare(int k);
  // Where the column rests, in a field of half width hw and half height hh.
  static Vector3 restOf(int k, float hw, float hh);
  // Chick j's place in its column, relative to the group, in a field of half height hh.
  static Vector3 chickPlaceOf(int j, float hh);
};
