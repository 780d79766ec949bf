#pragma once
// Waves 13 and 87, "Shape Shifters": three rings round the centre fly in from an ellipse beyond
// the edges and then circle the centre without end, each ring changing its shape every four
// seconds: a rounded diamond, a five-pointed star, a rounded square, the star, the diamond
// again. Each shape is a closed shared path that scrolls, and every member sits at its own
// fixed share of it, so a ring stays evenly spread whatever its shape. Variant 0: chicks
// outside, chickens in the middle, optional barriers inside; any other: armoured chickens
// outside and optional barriers in both inner rings, on the wider field of variant 1. The
// script draws nothing itself; only the chickens' construction does.
#include <cstdint>

#include "game/session/Wave.h"

class WaveSurroundMorph : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int RINGS = 3;
  static constexpr int STAR_POINTS = 10;  // five tips and five notches
  static constexpr int SHAPES = 4;        // diamond, star, square, star
  static constexpr double SHAPE_TIME = 4.0;
  static constexpr float BLEND_RATE = 0.25f;  // each change takes the whole four seconds
  static constexpr float START_RADIUS = 1.5f;  // of the half sizes: the entry ellipse
  static constexpr float SQUARE_HANDLE = 200.0f;
  static constexpr float DIAMOND_HANDLE = 150.0f;
  static constexpr float STAR_HANDLE = 0.125f;  // of a point's radius

  enum class Kind { Chick, Chicken, ArmouredChicken, BarrierC, BarrierD, BarrierE };
  // Ring 0 is the outer one.
  struct Ring {
    float size;        // of the half sizes: the square's corners, the diamond's tips
    float starRadius;  // of the half height: the star's tips
    float notch;       // of the tips' radius: the star's inner points
    float scrollSpeed;  // laps a second
    int members;
  };

  WaveSurroundMorph();
  void local_startWave() override;
  void local_createWave() override;

  static Ring ringOf(int k);
  static Kind kindOf(int k, int32_t variant);
  static bool isBarrier(Kind kind) { return kind >= Kind::BarrierC; }
  // Member i's share of its ring's paths.
  static float shareOf(int k, int i) { return float(i) / float(ringOf(k).members); }
  // The star's point j on a field of half height hh: its angle and its radius.
  static float starAngle(int j);
  static float starRadius(int k, int j, float hh);
  // Where member i starts, on the ellipse beyond the field of half sizes hw, hh.
  static void startOf(int k, int i, float hw, float hh, float* x, float* y);
};
