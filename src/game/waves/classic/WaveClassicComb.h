#pragma once
// Wave 25, "Chick Loop": a chain of 56 chicks and 8 zapping UFOs on one closed path shaped like
// a comb: an arch over the top from right to left, then twelve vertical strokes joined by
// U-turns from the left edge to the right, and back up the right side. The enemies leave a
// point above the top centre one every tenth of a second and glide into their places, a 64th
// of the path apart, a UFO at every eighth; the chain then crawls round the comb, a lap every
// 100 s, until every one of them is shot.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassicComb : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ENEMIES = 64;
  static constexpr int UFO_EVERY = 8;
  static constexpr int STROKE_PAIRS = 6;
  static constexpr double RELEASE_INTERVAL = 0.1;
  // The path scrolls a hundredth of its length a second: a lap in 100 s.
  static constexpr float SCROLL_SPEED = 0.01f;
  static constexpr int32_t PATH_STYLE = 2;
  static constexpr int32_t BLEND_STYLE = 6;
  static constexpr float BLEND_RATE = 0.5f;
  // The common start point, as a part of the field's half height above the centre.
  static constexpr float START_HEIGHT = 1.15f;

  WaveClassicComb();
  void local_createWave() override;

  // The comb's points with their handles, in the order they are added (24 in all).
  struct Point {
    Vector3 at, handle;
  };
  static std::vector<Point> combPoints();
  static bool isUfo(int n) { return n % UFO_EVERY == 0; }
  // Where enemy n sits on the path, as a part of its length.
  static float placeOf(int n) { return float(n) / float(ENEMIES); }
};
