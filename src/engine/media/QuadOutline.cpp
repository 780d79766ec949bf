#include "engine/media/QuadOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sides of the polygon: the frame's four and the four diagonals, an octagon of six triangles.
// More sides follow a round picture closer (sixteen leave out about a tenth more), but a software
// renderer pays for each triangle in every tile it touches about as much as it saves in fill.
constexpr int DIRECTIONS = 8;
// A bilinear sample weighs a texel while it lies less than one texel from the texel's centre:
// half a texel beyond its square. The rest covers rounding in the corners' coordinates.
constexpr double REACH = 0.5 + 1.0 / 64;
// Each side beyond a quad's four costs a triangle: an outline must spare a tenth of the frame
// and at least this many texels.
constexpr double MIN_SAVED_SHARE = 0.1;
constexpr double MIN_SAVED_TEXELS = 256;

struct Place {
  double x, y;
};

// The part of a convex polygon where n . p <= d.
std::vector<Place> clip(const std::vector<Place>& in, double nx, double ny, double d) {
  std::vector<Place> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const Place a = in[i], b = in[(i + 1) % in.size()];
    const double da = d - (nx * a.x + ny * a.y), db = d - (nx * b.x + ny * b.y);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const double t = da / (da - db);
      out.push_back(Place{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

double area(const std::vector<Place>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Place u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

int wrap(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

std::vector<OutlineCorner> fitQuadOutline(const uint32_t* pixels, int width, int height, const Rect& r) {
  const int w = r.width(), h = r.height();
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return {};
  // Each row's inked span, one texel around the frame included: its ends' grown squares are
  // the points that reach furthest in every direction.
  std::vector<Place> reach;
  for (int y = -1; y <= h; ++y) {
    const uint32_t* row = pixels + size_t(wrap(r.top + y, height)) * size_t(width);
    auto inked = [&](int x) { return (row[wrap(r.left + x, width)] >> 24) != 0; };
    int first = -1;
    while (first <= w && !inked(first)) ++first;
    if (first > w) continue;
    int last = w;
    while (!inked(last)) --last;
    for (const double py : {y - REACH, y + 1 + REACH}) {
      reach.push_back(Place{first - REACH, py});
      reach.push_back(Place{last + 1 + REACH, py});
    }
  }
  if (reach.empty()) return {};
  std::vector<Place> polygon = {{0, 0}, {double(w), 0}, {double(w), double(h)}, {0, double(h)}};
  for (int k = 0; k < DIRECTIONS; ++k) {
    const double a = 2 * std::numbers::pi * k / DIRECTIONS, nx = std::cos(a), ny = std::sin(a);
    double d = -INFINITY;
    for (const Place& p : reach) d = std::max(d, nx * p.x + ny * p.y);
    polygon = clip(polygon, nx, ny, d);
  }
  const double frame = double(w) * double(h), saved = frame - area(polygon);
  if (polygon.size() < 3 || saved < MIN_SAVED_SHARE * frame || saved < MIN_SAVED_TEXELS) return {};
  std::vector<OutlineCorner> corners;
  for (const Place& p : polygon) {
    const OutlineCorner c{float(p.x), float(p.y)};
    if (!corners.empty() && std::fabs(c.x - corners.back().x) < 1e-4f && std::fabs(c.y - corners.back().y) < 1e-4f)
      continue;
    corners.push_back(c);
  }
  while (corners.size() > 1 && std::fabs(corners.front().x - corners.back().x) < 1e-4f &&
         std::fabs(corners.front().y - corners.back().y) < 1e-4f)
    corners.pop_back();
  return corners.size() >= 3 ? corners : std::vector<OutlineCorner>{};
}
