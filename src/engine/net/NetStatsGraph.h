#pragma once
// The debug graph of one traffic counter over a connection's per-second buckets: the points
// of its line, oldest first, scaled so that 1.25 x the largest value fills the rectangle.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/net/NetStatsBucket.h"

class FontGDI;

struct NetStatsGraph {
  using Counter = uint32_t NetStatsBucket::*;
  struct Point {
    float x, y;
  };

  // Nothing to draw (bDrawn false) with fewer than two buckets.
  static NetStatsGraph compute(const std::deque<NetStatsBucket>& buckets, Counter counter, float left, float top,
                               float right, float bottom);
  // Outline and line in yellow through the current camera; the last complete second's value,
  // the maximum and the label in white with the debug font, when there is one.
  void draw(FontGDI* font, const char* label) const;

  bool bDrawn = false;
  double maximum = 0.0;
  uint32_t lastComplete = 0;  // the next-to-last bucket: the last whole second
  float left = 0, top = 0, right = 0, bottom = 0;
  std::vector<Point> points;
};
