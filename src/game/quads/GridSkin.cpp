/*
 * Wobbles a picture by shifting the corners of a grid laid over it. The constructor fills a rest
 * grid with flat positions and texture coordinates; deform offsets a copy of it and writes that to
 * the vertex buffer as one strip per row, which draw sends out. Texture coordinates never move, so
 * the picture stretches with its cells.
 */
#include "game/quads/GridSkin.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/Renderable.h"
#include "engine/media/Quad.h"

GridSkin::GridSkin(Quad* aSource, int aColumns, int aRows) : source(aSource), columns(aColumns), rows(aRows) {
  OXA_ASSERT(source!=NULL && columns>0 && rows>0);
  const float w = source->width, h = source->height;
  for (int i = 0; i <= rows; ++i) {
    const float fi = float(i) / float(rows);
    for (int j = 0; j <= columns; ++j) {
      const float fj = float(j) / float(columns);
      restGrid.push_back(Vertex{-w / 2 + w * fj, h / 2 - h * fi, 0, 0xFFFFFFFF,
                                source->uLeft + (source->uRight - source->uLeft) * fj,
                                source->vTop + (source->vBottom - source->vTop) * fi});
    }
  }
  // Gives the working grid its full size, since deform writes by index and adds nothing.
  grid = restGrid;
  vertexBuffer.setSize(rows * 2 * (columns + 1));
  deform(0, 0, 0, 0);
}

GridSkin::~GridSkin() = default;

void GridSkin::deform(double t, float amplitude, float waveX, float waveY) {
  // Corners can move out by the amplitude on both sides: a width of 100 with an amplitude of 5
  // becomes 110.
  width = source->width + 2 * amplitude;
  height = source->height + 2 * amplitude;
  for (int i = 0; i <= rows; ++i) {
    const float fi = float(i) / float(rows);
    for (int j = 0; j <= columns; ++j) {
      const float fj = float(j) / float(columns);
      const size_t k = size_t(i * (columns + 1) + j);
      // Starting again from the rest position keeps offsets from piling up over the frames.
      grid[k] = restGrid[k];
      grid[k].x += amplitude * std::cos(float(t) + fj * waveX + fi * waveY);
      grid[k].y += amplitude * std::sin(float(t) + fi * waveX + fj * waveY);
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j <= columns; ++j) {
      // Rows follow one another in the buffer: with 4 columns, row 1, corner 2 starts at 10 + 4 =
      // 14.
      Vertex* out = vertexBuffer.pVertices + 2 * (columns + 1) * r + 2 * j;
      out[0] = grid[size_t(r * (columns + 1) + j)];
      out[1] = grid[size_t((r + 1) * (columns + 1) + j)];
    }
  vertexBuffer.update();
}

void GridSkin::draw(Renderable* owner) {
  vertexBuffer.setColor(owner->color, false);
  for (int r = 0; r < rows; ++r) vertexBuffer.draw(source->getTexture(), 4, 2 * (columns + 1) * r, 2 * columns + 2);
}
