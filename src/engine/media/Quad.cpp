#include "engine/media/Quad.h"

#include <cmath>

#include "engine/core/Renderable.h"

OXA_IMPLEMENT_CLASS(Quad, Skin, makeRegisteredObject<Quad>)

Quad::Quad() { vertexBuffer.setSize(4); }

void Quad::setSize(float w, float h) {
  width = w;
  height = h;
  const float x[4] = {-w / 2, w / 2, -w / 2, w / 2};
  const float y[4] = {h / 2, h / 2, -h / 2, -h / 2};
  const float u[4] = {uLeft, uRight, uLeft, uRight};
  const float v[4] = {vTop, vTop, vBottom, vBottom};
  for (int i = 0; i < 4; ++i) {
    Vertex& out = vertexBuffer.pVertices[i];
    out = Vertex{x[i], y[i], 0, 0xFFFFFFFF, u[i], v[i]};
    if (bTexelMapped) {
      // Rows of a texture grow downwards while world y grows upwards.
      out.u = (x[i] - texelOffset.x) / float(pTexture->width);
      out.v = (-y[i] - texelOffset.y) / float(pTexture->height);
    }
  }
  vertexBuffer.update();
}

void Quad::setTextureRect(Rect r) {
  textureRect = r;
  const float w = float(pTexture->width), h = float(pTexture->height);
  uLeft = float(r.left) / w;
  vTop = float(r.top) / h;
  uRight = float(r.right) / w;
  vBottom = float(r.bottom) / h;
  updateSizeFromTexture();
}

void Quad::updateSizeFromTexture() {
  setSize((uRight - uLeft) * float(pTexture->width), std::fabs(vTop - vBottom) * float(pTexture->height));
}

void Quad::drawWithColor(uint32_t color) {
  vertexBuffer.setColor(color, false);
  // Every vertex of the buffer: four for a plain quad, more for the strips and rings built on it.
  vertexBuffer.draw(pTexture, 4, 0, -1);
}

void Quad::draw(Renderable* owner) { drawWithColor(owner->color); }
