/*
 * Bends a flat textured strip into an arc and maps points between the two shapes.
 * updateSizeFromTexture takes the size and texture coordinates from the window, and rebuild places
 * the vertices by the same formula that warpWith applies to single points. setBend stores the
 * shape from before the frame's first change, which the Alt mappings read. The -x end of the
 * centre line stays in place while the rest curls round.
 */
#include "game/quads/EffectQuad.h"

#include <cmath>
#include <numbers>

#include "engine/core/Oxa.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float STRAIGHT = 0.001f;
int currentFrame() { return oxa ? oxa->frameCount : 0; }
}  // namespace

EffectQuad::EffectQuad() { resetVertices(); }

Vector3 EffectQuad::warpWith(Vector3 p, float b, float r) const {
  // A straight strip has no finite radius, so the point passes through unchanged.
  if (std::fabs(b) < STRAIGHT) return p;
  // s runs from 0 at the -x end to 1 at the +x end, and the arc's centre lies at (-halfLength, r).
  // For a length of 100 and a bend of PI, r is 31.8: the point (50, 0) gets t = PI / 2 and lands
  // on (-50, 63.7).
  const float s = (p.x + halfLength) / (2 * halfLength);
  const float t = b * s - PI / 2;
  const float d = r - p.y;
  return Vector3(d * std::cos(t) - halfLength, d * std::sin(t) + r, 0);
}

Vector3 EffectQuad::unwarpWith(Vector3 q, float b, float r) const {
  if (std::fabs(b) < STRAIGHT) return q;
  const float px = q.x + halfLength, py = q.y - r;
  const float d = std::sqrt(px * px + py * py);
  if (b > 0) return Vector3(-halfLength + 2 * halfLength * ((std::atan2(py, px) + PI / 2) / b), r - d, q.z);
  // A negative bend has a negative radius, so the distance in warpWith was negative too. The
  // square root loses that sign, which turns the angle by half a turn and flips the sign of d.
  return Vector3(-halfLength + 2 * halfLength * ((std::atan2(py, px) - PI / 2) / b), r + d, q.z);
}

Vector3 EffectQuad::skin2local(Vector3 p) { return warpWith(p, bend, radius); }
Vector3 EffectQuad::local2skin(Vector3 q) { return unwarpWith(q, bend, radius); }
Vector3 EffectQuad::skin2localAlt(Vector3 p) { return warpWith(p, previousBend, previousRadius); }

Vector3 EffectQuad::local2skinAlt(Vector3 q) {
  // No bend was set this frame, so the current shape is also the one the frame began with.
  if (bendFrame != currentFrame()) return local2skin(q);
  return unwarpWith(q, previousBend, previousRadius);
}

// At a bend of PI the arc rises by its diameter, 2 * width / PI, or 63.7 for a width of 100;
// halfWidth adds the strip's own thickness.
Vector3 EffectQuad::getHalfSize() { return Vector3(-halfLength, halfWidth + 2 * width / PI, 0); }

void EffectQuad::updateSizeFromTexture() {
  // The constructor gets here before a texture is set; the vertices then stay at zero.
  if (!pTexture) return;
  const float tw = float(pTexture->width), th = float(pTexture->height);
  const float along = (uRight - uLeft) * tw, across = std::fabs(vTop - vBottom) * th;
  width = bRotated ? across : along;
  height = bRotated ? along : across;
  halfLength = width / 2;
  halfWidth = height / 2;
  Vertex* v = vertexBuffer.pVertices;
  for (int i = 0; i < segmentCount; ++i) {
    // Needs at least two pairs, or this divides by zero. Pair 0 is the +x end, as in rebuild,
    // hence uRight first.
    const float f = float(i) / float(segmentCount - 1);
    if (bRotated) {
      v[2 * i].v = v[2 * i + 1].v = vTop + (vBottom - vTop) * f;
      v[2 * i].u = uLeft, v[2 * i + 1].u = uRight;
    } else {
      v[2 * i].u = v[2 * i + 1].u = uRight + (uLeft - uRight) * f;
      v[2 * i].v = vTop, v[2 * i + 1].v = vBottom;
    }
  }
  rebuild();
}

// Must run after segmentCount changes: the loops cover that many pairs, and this is where the
// buffer gets its size.
void EffectQuad::resetVertices() {
  vertexBuffer.setSize(2 * segmentCount);
  for (int i = 0; i < 2 * segmentCount; ++i) {
    vertexBuffer.pVertices[i] = Vertex{0, 0, 0, 0xFFFFFFFF, 0, 0};
  }
  updateSizeFromTexture();
}

void EffectQuad::rebuild() {
  const float H = halfLength, W = halfWidth, B = bend;
  Vertex* v = vertexBuffer.pVertices;
  const bool bStraight = std::fabs(B) < STRAIGHT;
  // The radius carries the sign of the bend, which picks the side the strip curls to. A straight
  // strip keeps the old value, which the mappings then ignore.
  if (!bStraight) radius = width / B;
  for (int i = 0; i < segmentCount; ++i) {
    const float f = float(i) / float(segmentCount - 1);
    Vertex& top = v[2 * i];
    Vertex& bottom = v[2 * i + 1];
    if (bStraight) {
      top.x = bottom.x = H - 2 * H * f;
      top.y = W, bottom.y = -W;
    } else {
      const float t = B * (1 - f) - PI / 2;
      top.x = (radius - W) * std::cos(t) - H, top.y = (radius - W) * std::sin(t) + radius;
      bottom.x = (radius + W) * std::cos(t) - H, bottom.y = (radius + W) * std::sin(t) + radius;
    }
  }
  vertexBuffer.update();
}

void EffectQuad::copyFrom(const Quad& from) {
  pTexture = from.pTexture;
  updateSizeFromTexture();
  uLeft = from.uLeft, vTop = from.vTop, uRight = from.uRight, vBottom = from.vBottom;
  updateSizeFromTexture();
}

void EffectQuad::setBend(float angle) {
  if (std::fabs(angle) < STRAIGHT) angle = 0;
  // Further changes in the same frame skip this, so the stored shape stays the one from before the
  // first.
  if (bendFrame < currentFrame()) {
    bendFrame = currentFrame();
    previousBend = bend;
    previousRadius = radius;
  }
  if (angle != bend) {
    bend = angle;
    rebuild();
  }
}

void EffectQuad::setAlignment(int code) {
  // Codes 0 and 5 both mean the centre, 1 the bottom left and 9 the top right. The origin is
  // worked out for the present bend, and a later setBend does not move it.
  static const signed char column[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static const signed char row[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
  if (code < 0 || code > 9) return;
  origin = skin2local(Vector3(column[code] * width / 2, row[code] * height / 2, 0));
}
