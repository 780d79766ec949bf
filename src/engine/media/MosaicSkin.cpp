/*
 * Lays a frame's tiles out once as quads centred on the origin, then draws them tile by tile. The
 * total size comes from the first row and first column alone, so the tiles have to form a regular
 * grid.
 */
#include "engine/media/MosaicSkin.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Renderable.h"
#include "engine/media/Quad.h"

void MosaicSkin::build() {
  OXA_ASSERT(count == ncols * nrows && int(parts.size()) == count && vertexBuffer.vertices == 4 * count);
  width = 0;
  height = 0;
  for (int i = 0; i < ncols; ++i) width += parts[size_t(i)]->width;
  for (int j = 0; j < nrows; ++j) height += parts[size_t(j * ncols)]->height;
  // Rows of 64 and 36 give y = 50, then -14, and end at -50.
  float y = height / 2;
  for (int j = 0; j < nrows; ++j) {
    float x = -width / 2;
    const Quad* p = nullptr;
    for (int i = 0; i < ncols; ++i) {
      const int k = j * ncols + i;
      p = parts[size_t(k)];
      // Draw uses the same offset of 4 * k, and this corner order forms a strip of two triangles.
      Vertex* v = vertexBuffer.pVertices + 4 * k;
      v[0] = Vertex{x, y, 0, 0xFFFFFFFF, p->uLeft, p->vTop};
      v[1] = Vertex{x + p->width, y, 0, 0xFFFFFFFF, p->uRight, p->vTop};
      v[2] = Vertex{x, y - p->height, 0, 0xFFFFFFFF, p->uLeft, p->vBottom};
      v[3] = Vertex{x + p->width, y - p->height, 0, 0xFFFFFFFF, p->uRight, p->vBottom};
      x += p->width;
    }
    if (p) y -= p->height;
  }
  vertexBuffer.update();
}

void MosaicSkin::draw(Renderable* owner) {
  vertexBuffer.setColor(owner->color, false);
  for (int k = 0; k < count; ++k) vertexBuffer.draw(parts[size_t(k)]->getTexture(), 4, 4 * k, 4);
}
