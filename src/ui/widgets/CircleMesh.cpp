/*
 * Builds a textured triangle fan once and then reshapes its rim. build must run first, because it
 * sets the texture, the radii and the texture coordinates; wobble changes only rim positions. Both
 * end in closeAndUpload, which closes the fan and updates the buffer.
 */
#include "ui/widgets/CircleMesh.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/Renderable.h"

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr int FAN = 5;

double rimAngle(int i) { return double(i) / CircleMesh::SEGMENTS * TWO_PI; }
}  // namespace

CircleMesh::CircleMesh() { vertexBuffer.setSize(VERTICES); }

void CircleMesh::build(Skin* source) {
  const Quad* frame = dynamic_cast<const Quad*>(source);
  // The glow pictures are plain frames; a mosaic has no single texture to map.
  OXA_ASSERT(frame && frame->pTexture);
  pTexture = frame->pTexture;
  textureRect = frame->textureRect;
  uLeft = frame->uLeft, vTop = frame->vTop, uRight = frame->uRight, vBottom = frame->vBottom;
  width = frame->width;
  height = frame->height;
  radiusX = int(width) / 2;
  radiusY = int(height) / 2;

  const float cu = (uLeft + uRight) / 2, cv = (vTop + vBottom) / 2;
  // The absolute value gives rim vertices with a positive sine the larger v, whichever of vTop and
  // vBottom is greater.
  const float hu = (uRight - uLeft) / 2, hv = std::fabs(vTop - vBottom) / 2;
  Vertex* v = vertexBuffer.pVertices;
  v[0] = Vertex{0, 0, 0, 0xFFFFFFFF, cu, cv};
  for (int i = 0; i < SEGMENTS; ++i) {
    const double a = rimAngle(i);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    // The positions fold onto the centre (a radius factor of 0 all round); wobble opens them.
    v[i + 1] = Vertex{0, 0, 0, 0xFFFFFFFF, cu + hu * c, cv + hv * s};
  }
  closeAndUpload();
}

void CircleMesh::wobble(float phase) {
  Vertex* v = vertexBuffer.pVertices;
  for (int i = 0; i < SEGMENTS; ++i) {
    const double a = rimAngle(i);
    // The factor stays within 0.625 and 1.375, so the rim never reaches the centre. At angle 0 and
    // phase 0 it is 1.375, and a radiusX of 40 gives x = 55.
    const double r = 1.0 + 0.25 * std::cos(5.0 * a + phase) + 0.125 * std::cos(16.0 * a + phase);
    v[i + 1].x = float(radiusX * r * std::cos(a));
    v[i + 1].y = float(radiusY * r * std::sin(a));
    v[i + 1].z = 0;
  }
  closeAndUpload();
}

void CircleMesh::closeAndUpload() {
  // Must follow every rim change, or the wedge between the last segment and the first keeps its
  // old shape.
  vertexBuffer.pVertices[VERTICES - 1] = vertexBuffer.pVertices[1];
  vertexBuffer.update();
}

void CircleMesh::draw(Renderable* owner) {
  vertexBuffer.setColor(owner->color, false);
  vertexBuffer.draw(pTexture, FAN, 0, VERTICES);
}
