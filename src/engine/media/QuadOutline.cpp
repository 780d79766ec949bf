#include "engine/media/QuadOutline.h"

#include <algorithm>
#include <cmath>

namespace {

// A bilinear sample weighs a texel while it lies less than one texel from the texel's centre:
// half a texel beyond its square. The rest covers rounding in the corners' coordinates.
constexpr double REACH = 0.5 + 1.0 / 64;
// The outline is an octagon: the frame's rectangle drawn in to the ink on its four sides and cut
// at its four corners at 45 degrees, six triangles. More sides would follow a round picture
// closer (sixteen leave out about a tenth more), but a software renderer pays for each triangle
// in every tile it touches about as much as that saves in fill. Each side beyond a quad's four
// costs a triangle: an outline must spare a tenth of the frame and at least this many texels.
constexpr double MIN_SAVED_SHARE = 0.1;
constexpr double MIN_SAVED_TEXELS = 256;

struct Place {
  double x, y;
};

// The part of a convex polygon where a x + b y <= d.
std::vector<Place> clip(const std::vector<Place>& in, double a, double b, double d) {
  std::vector<Place> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const Place p = in[i], q = in[(i + 1) % in.size()];
    const double dp = d - (a * p.x + b * p.y), dq = d - (a * q.x + b * q.y);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      const double t = dp / (dp - dq);
      out.push_back(Place{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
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

// The four-at-a-time skips test the texels or'ed together: that is never below the most
// opaque of them, so a stretch they pass over holds no inked texel.
bool inkedAbove(uint32_t texel, uint32_t unseenAlpha) { return (texel >> 24) > unseenAlpha; }

}  // namespace

std::vector<OutlineCorner> fitQuadOutline(const uint32_t* pixels, int width, int height, const Rect& r,
                                          uint32_t unseenAlpha) {
  const auto inked = [unseenAlpha](uint32_t texel) { return inkedAbove(texel, unseenAlpha); };
  const int w = r.width(), h = r.height();
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0 || r.left < 0 || r.right > width) return {};
  // A frame too small to spare enough is not worth reading.
  if (double(w) * double(h) < MIN_SAVED_TEXELS) return {};
  const int before = wrap(r.left - 1, width), after = wrap(r.right, width);
  // How far the ink reaches (each inked texel's square grown by REACH) in the octagon's eight
  // directions: right, down, left, up, then the diagonals, as a x + b y for (a, b).
  constexpr int SIDES = 8;
  static constexpr double A[SIDES] = {1, 0, -1, 0, 1, -1, -1, 1}, B[SIDES] = {0, 1, 0, -1, 1, 1, -1, -1};
  double most[SIDES];
  std::fill(most, most + SIDES, -INFINITY);
  bool any = false;
  // Each row's inked span, one texel around the frame included: the span's ends reach furthest.
  for (int y = -1; y <= h; ++y) {
    const uint32_t* row = pixels + size_t(wrap(r.top + y, height)) * size_t(width);
    const uint32_t* inside = row + r.left;
    int first = -1;
    if (!inked(row[before])) {
      first = 0;
      // Four at a time through the empty stretch: most rows of a small picture are empty.
      while (first + 4 <= w && !inked(inside[first] | inside[first + 1] | inside[first + 2] | inside[first + 3]))
        first += 4;
      while (first < w && !inked(inside[first])) ++first;
      if (first == w && !inked(row[after])) continue;
    }
    int last = w;
    if (!inked(row[after])) {
      last = w - 1;
      while (last >= first + 4 && !inked(inside[last] | inside[last - 1] | inside[last - 2] | inside[last - 3]))
        last -= 4;
      while (last > first && !inked(inside[last])) --last;
    }
    any = true;
    const double left = first - REACH, right = last + 1 + REACH, top = y - REACH, bottom = y + 1 + REACH;
    for (int k = 0; k < SIDES; ++k)
      for (const double x : {left, right})
        for (const double yy : {top, bottom}) most[k] = std::max(most[k], A[k] * x + B[k] * yy);
  }
  if (!any) return {};
  std::vector<Place> polygon = {{0, 0}, {double(w), 0}, {double(w), double(h)}, {0, double(h)}};
  for (int k = 0; k < SIDES; ++k) polygon = clip(polygon, A[k], B[k], most[k]);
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

Rect fitOpaqueCore(const uint32_t* pixels, int width, int height, const Rect& r) {
  const int w = r.width(), h = r.height();
  if (w < 3 || h < 3 || r.left < 0 || r.top < 0 || r.right > width || r.bottom > height) return {};
  auto opaque = [&](int x, int y) { return (pixels[size_t(r.top + y) * size_t(width) + size_t(r.left + x)] >> 24) == 0xFF; };
  // Per column, how many texels up from this row are usable: opaque with all their neighbours.
  // The largest rectangle then stands on some row, as high as its lowest column allows.
  std::vector<int> run(size_t(w), 0), stack;
  Rect best;
  long bestArea = 0;
  for (int y = 1; y + 1 < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool usable = x > 0 && x + 1 < w;
      for (int dy = -1; dy <= 1 && usable; ++dy)
        for (int dx = -1; dx <= 1 && usable; ++dx) usable = opaque(x + dx, y + dy);
      run[size_t(x)] = usable ? run[size_t(x)] + 1 : 0;
    }
    // The largest rectangle under the histogram of runs, with a stack of rising columns.
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int here = x < w ? run[size_t(x)] : 0;
      while (!stack.empty() && run[size_t(stack.back())] >= here) {
        const int tall = run[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long a = long(tall) * long(x - left);
        if (a > bestArea) {
          bestArea = a;
          best = Rect{left, y + 1 - tall, y + 1, x};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}
