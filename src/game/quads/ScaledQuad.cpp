/*
 * Lays vertex pairs along a path and uploads them. setSource fixes the texture window, v and
 * colour once; the two lay methods then rewrite only positions and u from the path's points and
 * headings. So setSource must run first, and path must be set, because both lay methods
 * dereference it.
 */
#include "game/quads/ScaledQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "game/movers/BezierPath.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

ScaledQuad::ScaledQuad(int pairs) : pairCount(pairs) {
  OXA_ASSERT(pairs >= 2);
  vertexBuffer.setSize(2 * pairs);
}

void ScaledQuad::setSource(Quad* from) {
  source = from;
  pTexture = from->pTexture;
  uLeft = from->uLeft, vTop = from->vTop, uRight = from->uRight, vBottom = from->vBottom;
  textureRect = from->textureRect;
  width = from->width;
  height = from->height;
  for (int i = 0; i < pairCount; ++i) {
    vertexBuffer.pVertices[2 * i] = Vertex{0, 0, 0, 0xFFFFFFFF, uLeft, vTop};
    vertexBuffer.pVertices[2 * i + 1] = Vertex{0, 0, 0, 0xFFFFFFFF, uLeft, vBottom};
  }
  vertexBuffer.update();
}

void ScaledQuad::layAlongPath(float from, float to, float minDistance, float maxDistance) {
  for (int i = 0; i < pairCount; ++i) {
    const float f = float(i) / float(pairCount - 1);
    // With pinch 0.5 the ends get half the width and the middle, where the sine is 1, gets all of
    // it.
    float w = source->height * widthScale * (1 - pinch + pinch * std::sin(PI * f));
    // Length mapping repeats the texture: a path of length 300 under a source 100 wide runs u from
    // 0 to 3, plus the scroll.
    const float u = (bLengthMapping ? f * path->totalLength / source->width : uLeft + f * (uRight - uLeft)) + uScroll;
    // Pairs beyond a limit collapse onto it: from -20 to 80 with minimum 0, the first three of 11
    // pairs lie at distance 0.
    const float d = std::clamp(from + f * (to - from), minDistance, maxDistance);
    if (fadeLength > 0) w *= mapRange(0, 1, minDistance, minDistance + source->height * fadeLength, d);
    Vector3 p;
    float h = 0;
    path->evaluate(&p, d, &h, true, true);
    const Vector3 n(std::cos(h + PI / 2), std::sin(h + PI / 2), 0);
    Vertex& left = vertexBuffer.pVertices[2 * i];
    Vertex& right = vertexBuffer.pVertices[2 * i + 1];
    const Vector3 a = p + n * (w * balance), b = p - n * (w * (1 - balance));
    left.x = a.x, left.y = a.y, left.z = a.z, left.u = u;
    right.x = b.x, right.y = b.y, right.z = b.z, right.u = u;
  }
  vertexBuffer.update();
}

void ScaledQuad::followPath(float from, float to, float minDistance, float maxDistance) {
  Vector3 origin;
  path->evaluate(&origin, std::clamp(from, minDistance, maxDistance), nullptr, true, true);
  // With 100 between from and to and a taper length of 50, the pair at f 0.25 gets 25/50 of the
  // width; from f 0.5 on it is full.
  const float taperLength = source->height * taper;
  for (int i = 0; i < pairCount; ++i) {
    const float f = float(i) / float(pairCount - 1);
    const float d = std::clamp(from + f * (to - from), minDistance, maxDistance);
    float w = source->height * widthScale;
    // Measured along the laid strip, so a trail squeezed into its end point stays tapered.
    if (taperLength > 0) w *= std::clamp(f * (to - from) / taperLength, 0.0f, 1.0f);
    Vector3 p;
    float h = 0;
    path->evaluate(&p, d, &h, true, true);
    // origin is the first pair's own clamped point, so that pair ends up centred on zero.
    p = p - origin;
    const Vector3 n(std::cos(h + PI / 2), std::sin(h + PI / 2), 0);
    const float u = uLeft + f * (uRight - uLeft);
    Vertex& left = vertexBuffer.pVertices[2 * i];
    Vertex& right = vertexBuffer.pVertices[2 * i + 1];
    const Vector3 a = p + n * (w * 0.5f), b = p - n * (w * 0.5f);
    left.x = a.x, left.y = a.y, left.z = a.z, left.u = u;
    right.x = b.x, right.y = b.y, right.z = b.z, right.u = u;
  }
  vertexBuffer.update();
}

Vector3 ScaledQuad::getHalfSize() {
  const Vertex& last = vertexBuffer.pVertices[2 * pairCount - 1];
  return Vector3(last.x, last.y, last.z);
}
