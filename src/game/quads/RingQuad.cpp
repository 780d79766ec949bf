/*
 * Draws a flat ring as one closed strip of vertex pairs. setSkin writes the texture coordinates
 * and colours, and setRadii changes positions alone, so a ring can grow without its skin being set
 * again.
 */
#include "game/quads/RingQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ErrorManager.h"

RingQuad::RingQuad(int N) : segmentCount(N) {
  OXA_ASSERT(N >= 1);
  // One pair more than there are segments, because the closing pair shares its place with the
  // first but not its u.
  vertexBuffer.setSize(2 * N + 2);
}

void RingQuad::setSkin(const Quad& from, float repeat) {
  pTexture = from.pTexture;
  updateSizeFromTexture();
  uLeft = from.uLeft, vTop = from.vTop, uRight = from.uRight, vBottom = from.vBottom;
  updateSizeFromTexture();
  for (int i = 0; i <= segmentCount; ++i) {
    Vertex& outer = vertexBuffer.pVertices[2 * i];
    Vertex& inner = vertexBuffer.pVertices[2 * i + 1];
    // With 4 segments and a repeat of 2, u runs 0, 0.5, 1, 1.5, 2.
    outer.u = inner.u = float(i) / float(segmentCount) * repeat;
    outer.v = vTop, inner.v = vBottom;
    outer.color = inner.color = 0xFFFFFFFF;
  }
  setRadii(0, 0);
}

void RingQuad::setRadii(float radius0, float radius1) {
  // Either radius may be the larger one.
  width = height = 2 * std::max(radius0, radius1);
  Vertex* v = vertexBuffer.pVertices;
  for (int i = 0; i < segmentCount; ++i) {
    const float a = float(i) / float(segmentCount) * 2 * std::numbers::pi_v<float>;
    const float c = std::cos(a), s = std::sin(a);
    v[2 * i].x = radius0 * c, v[2 * i].y = radius0 * s, v[2 * i].z = 0;
    v[2 * i + 1].x = radius1 * c, v[2 * i + 1].y = radius1 * s, v[2 * i + 1].z = 0;
  }
  const int last = 2 * segmentCount;
  // Copied rather than computed at a full turn, where rounding could leave a gap at the seam.
  for (int k = 0; k < 2; ++k) v[last + k].x = v[k].x, v[last + k].y = v[k].y, v[last + k].z = v[k].z;
  vertexBuffer.update();
}
