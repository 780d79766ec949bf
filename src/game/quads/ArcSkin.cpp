/*
 * Cuts one texture frame into nine cells and lays them out at a requested size. setBorders turns
 * the border sizes into texture cut lines, and build pairs those with matching positions in the
 * vertex buffer, which draw then sends band by band. build reads the stored borders and cuts, so
 * setBorders has to come first.
 */
#include "game/quads/ArcSkin.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/Renderable.h"
#include "engine/media/Quad.h"

ArcSkin::ArcSkin(Quad* source_) : source(source_) {
  OXA_ASSERT(source!=NULL && source->getTexture()!=NULL);
  vertexBuffer.setSize(24);
}

void ArcSkin::setBorders(int left, int top, int bottom, int right) {
  borderLeft = left;
  borderTop = top;
  borderBottom = bottom;
  borderRight = right;
  const float tw = float(source->getTexture()->width), th = float(source->getTexture()->height);
  const Rect& r = source->textureRect;
  // The cuts are measured inward from the frame's window: a window starting at texel 10 of a
  // texture 100 wide, with a left border of 5, gives 0.15.
  uCutLeft = float(r.left + left) / tw;
  vCutTop = float(r.top + top) / th;
  uCutRight = float(r.right - right) / tw;
  vCutBottom = float(r.bottom - bottom) / th;
  updateFromTexture();
}

void ArcSkin::updateFromTexture() {
  const Texture* t = source->getTexture();
  // The height takes the absolute value because v may run either way.
  build((source->uRight - source->uLeft) * float(t->width), std::fabs(source->vTop - source->vBottom) * float(t->height));
}

void ArcSkin::build(float w, float h) {
  if (h <= 0) h = source->height;
  width = w;
  height = h;
  // A width of 100 with borders of 10 left and 20 right gives -50, -40, 30 and 50: only the middle
  // cell takes up a change in width.
  const float x[4] = {-w / 2, -w / 2 + float(borderLeft), w / 2 - float(borderRight), w / 2};
  const float u[4] = {source->uLeft, uCutLeft, uCutRight, source->uRight};
  const float y[4] = {h / 2, h / 2 - float(borderTop), -h / 2 + float(borderBottom), -h / 2};
  const float v[4] = {source->vTop, vCutTop, vCutBottom, source->vBottom};
  for (int band = 0; band < 3; ++band)
    for (int c = 0; c < 4; ++c) {
      Vertex* out = vertexBuffer.pVertices + 8 * band + 2 * c;
      out[0] = Vertex{x[c], y[band], 0, 0xFFFFFFFF, u[c], v[band]};
      out[1] = Vertex{x[c], y[band + 1], 0, 0xFFFFFFFF, u[c], v[band + 1]};
    }
  vertexBuffer.update();
}

void ArcSkin::draw(Renderable* owner) {
  vertexBuffer.setColor(owner->color, false);
  Texture* texture = source->getTexture();
  // A bar without top and bottom borders is the middle band alone; the others would be flat.
  if (borderTop == 0 && borderBottom == 0) {
    vertexBuffer.draw(texture, 4, 8, 8);
    return;
  }
  for (int band = 0; band < 3; ++band) vertexBuffer.draw(texture, 4, 8 * band, 8);
}
