/*
 * Turns one counter of the per-second buckets into a line and draws it. compute needs no graphics
 * and fixes the points in world units, y growing upwards; draw then shows them and places the
 * texts in pixels.
 */
#include "engine/net/NetStatsGraph.h"

#include <algorithm>

#include "engine/core/Oxa.h"
#include "engine/media/FontGDI.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/VertexBuffer.h"

NetStatsGraph NetStatsGraph::compute(const std::deque<NetStatsBucket>& buckets, Counter counter, float l, float t,
                                     float r, float b) {
  NetStatsGraph g;
  g.left = l, g.top = t, g.right = r, g.bottom = b;
  const size_t n = buckets.size();
  if (n < 2) return g;
  g.bDrawn = true;
  // A floor above zero, so a counter that is zero everywhere gives a flat line on the bottom edge
  // instead of a division by zero.
  double largest = 0.001;
  for (const NetStatsBucket& bucket : buckets) largest = std::max(largest, static_cast<double>(bucket.*counter));
  g.maximum = largest;
  // The peak reaches 80% of the height: between -290 and -200 it lies at -218.
  const double scale = 1.25 * largest;
  for (size_t i = 0; i < n; ++i) {
    const double value = buckets[i].*counter;
    // Dividing by n - 1 puts the first point on the left edge and the last on the right; the early
    // return for n < 2 keeps it nonzero.
    g.points.push_back({static_cast<float>(l + static_cast<double>(i) / static_cast<double>(n - 1) * (r - l)),
                        static_cast<float>(b + value / scale * (t - b))});
  }
  g.lastComplete = buckets[n - 2].*counter;
  return g;
}

void NetStatsGraph::draw(FontGDI* font, const char* label) const {
  if (!bDrawn || !oxa || !oxa->pOxaGraphics) return;
  constexpr uint32_t YELLOW = 0xFFFFFF00;
  const float rect[4] = {left, top, right, bottom};
  drawRectOutline(rect, YELLOW);
  VertexBuffer strip(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) strip.pVertices[i] = Vertex{points[i].x, points[i].y, 0, YELLOW, 0, 0};
  strip.update();
  oxa->pOxaGraphics->resetWorldTransform();
  strip.draw(nullptr, 2, 0, -1);
  // The debug font writes at back-buffer pixels, not world units: the texts sit at the
  // rectangle's corners as seen on an 800 x 600 screen with the default camera.
  if (!font) return;
  // World x -390 becomes pixel 10, world y -200 becomes pixel 500.
  auto px = [](float x) { return static_cast<int32_t>(x + 400.0f); };
  auto py = [](float y) { return static_cast<int32_t>(300.0f - y); };
  // Matches lastComplete; bDrawn guarantees at least two points.
  const Point& last = points[points.size() - 2];
  font->drawText(px(last.x), py(last.y), "%d", static_cast<int>(lastComplete));
  font->drawText(px(left), py(top), "%d", static_cast<int>(maximum));
  font->drawText(px(left), py(bottom) - font->height, "%s", label);
}
