/*
 * Builds a tapering textured beam from a grid of vertices. setFromSkin supplies the texture, v and
 * colour, and rebuild then adds positions and u and copies the grid into one strip per row.
 * setFromSkin has to come first, because rebuild reads the texture without a check.
 */
#include "game/quads/GridQuad.h"

#include <algorithm>

#include "engine/core/Renderable.h"

GridQuad::GridQuad(int cols, int rows)
    : grid(size_t(cols + 1) * size_t(rows + 1), Vertex{0, 0, 0, 0xFFFFFFFF, 0, 0}), cols(cols), rows(rows) {
  // Inner grid rows belong to two strips and are stored twice: 4 columns and 2 rows make 15 grid
  // vertices but 20 in the buffer.
  vertexBuffer.setSize(2 * (cols + 1) * rows);
}

GridQuad::~GridQuad() = default;

void GridQuad::setFromSkin(const Quad& source) {
  pTexture = source.pTexture;
  setTextureRect(source.textureRect);
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= cols; ++j) {
      at(i, j).v = vTop + (vBottom - vTop) * float(i) / float(rows);
      at(i, j).color = 0xFFFFFFFF;
    }
}

void GridQuad::rebuild(float w, float height0, float height1) {
  width = w;
  height = std::max(height0, height1);
  const float textureWidth = float(pTexture->width);
  const float windowHeight = float(textureRect.height());
  float u = (w / 2 - texelOffset.x) / textureWidth;
  for (int j = 0; j <= cols; ++j) {
    const float f = float(j) / float(cols);
    const float x = w / 2 - w * f;
    // With height1 = 10, height0 = 30 and 4 columns, column 1 is 10 + 20 * 0.25 = 15 high.
    const float h = height1 + (height0 - height1) * f;
    for (int i = 0; i <= rows; ++i) {
      Vertex& v = at(i, j);
      v.x = x;
      v.y = h / 2 - h * float(i) / float(rows);
      v.z = 0;
    }
    float columnU;
    if (bKeepTexelAspect) {
      // Every column shows the window's full height: a column half as high moves twice as far
      // through the texture, so the texels keep their proportions along the taper.
      columnU = u;
      // The height is a divisor here, so it must not reach 0 in this mode. A cell 10 long on a
      // texture 100 wide, with a window 32 high and a column 16 high, advances u by 0.1 * 2 = 0.2.
      u -= (w / float(cols)) / textureWidth * (windowHeight / h);
    } else if (bTexelMapped) {
      columnU = (x - texelOffset.x) / textureWidth;
    } else {
      columnU = uRight + (uLeft - uRight) * f;
    }
    for (int i = 0; i <= rows; ++i) at(i, j).u = columnU;
  }
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j <= cols; ++j) {
      // Upper and lower vertices alternate, the order a triangle strip needs.
      vertexBuffer.pVertices[2 * ((cols + 1) * r + j)] = at(r, j);
      vertexBuffer.pVertices[2 * ((cols + 1) * r + j) + 1] = at(r + 1, j);
    }
  vertexBuffer.update();
}

void GridQuad::draw(Renderable* owner) {
  vertexBuffer.setColor(owner->color, false);
  const int band = 2 * (cols + 1);
  for (int r = 0; r < rows; ++r) vertexBuffer.draw(pTexture, 4, band * r, band);
}
