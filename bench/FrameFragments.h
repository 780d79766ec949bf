#pragma once
// The fragments a recorded frame makes the rasterizer shade: the screen area its triangles
// cover inside the viewport, culled faces left out. Every one of them is textured, combined and
// tested whether the alpha test then keeps it or not, so this is the fill a software renderer
// pays for, independent of what the frame's pixels end up showing.
#include <cstddef>
#include <vector>

#include "platform/d3d/D3D8.h"

#include <GL/gl.h>

namespace barequads {

namespace detail {

struct Point2 {
  double x, y;
};

// The part of a convex polygon on the inner side of one edge of the square from -1 to 1:
// axis 0 is x, 1 is y; sign +1 keeps the points at most 1, -1 those at least -1.
inline std::vector<Point2> clipTo(const std::vector<Point2>& in, int axis, double sign) {
  std::vector<Point2> out;
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Point2 a = in[i], b = in[(i + 1) % n];
    const double da = 1.0 - sign * (axis == 0 ? a.x : a.y), db = 1.0 - sign * (axis == 0 ? b.x : b.y);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const double t = da / (da - db);
      out.push_back(Point2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

// Twice the signed area, counter-clockwise positive.
inline double twiceArea(const std::vector<Point2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

}  // namespace detail

// Fragments of one triangle on a viewport of width x height pixels. The corners are in clip
// space; the frames drawn are flat (w the same everywhere and positive), and a triangle with a
// corner behind the eye counts none.
inline double triangleFragments(const IDirect3DDevice8::DebugCapture::Corner* c, unsigned cullFace, int width,
                                int height) {
  std::vector<detail::Point2> p;
  for (int k = 0; k < 3; ++k) {
    if (c[k].w <= 0) return 0;
    p.push_back(detail::Point2{double(c[k].x) / c[k].w, double(c[k].y) / c[k].w});
  }
  // GL's front faces wind counter-clockwise on the screen.
  const double winding = detail::twiceArea(p);
  if ((cullFace == GL_BACK && winding < 0) || (cullFace == GL_FRONT && winding > 0) || cullFace == GL_FRONT_AND_BACK)
    return 0;
  for (int axis = 0; axis < 2 && !p.empty(); ++axis)
    for (double sign : {1.0, -1.0}) p = detail::clipTo(p, axis, sign);
  if (p.size() < 3) return 0;
  const double a = detail::twiceArea(p);
  // Twice the area in the square of side 2, scaled to the viewport's pixels.
  return (a < 0 ? -a : a) / 8.0 * double(width) * double(height);
}

// Fragments of the recorded draws from first up to end.
inline double drawFragments(const IDirect3DDevice8::DebugCapture& capture, size_t first, size_t end, int width,
                            int height) {
  double sum = 0;
  for (size_t i = first; i < end; ++i) {
    const IDirect3DDevice8::DebugCapture::Draw& d = capture.draws[i];
    for (size_t k = 0; k + 2 < d.corners.size(); k += 3)
      sum += triangleFragments(&d.corners[k], d.state.cullFace, width, height);
  }
  return sum;
}

}  // namespace barequads
