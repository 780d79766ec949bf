/*
 * Fills one vertex buffer with the quad's four corners followed by the outline's corners, and
 * chooses which of the two to draw. setTextureRect sets the window in texture coordinates and
 * leads through updateSizeFromTexture to setSize, which rewrites and uploads the buffer. The two
 * fits read textureRect, so they belong after setTextureRect. Each fit is kept with a copy of its
 * window and counts only while the quad still shows that window.
 */
#include "engine/media/Quad.h"

#include <cmath>

#include "engine/core/Renderable.h"
#include "engine/media/MemoryImageFile.h"

OXA_IMPLEMENT_CLASS(Quad, Skin, makeRegisteredObject<Quad>)

Quad::Quad() { vertexBuffer.setSize(4); }

void Quad::setSize(float w, float h) {
  width = w;
  height = h;
  // The outline is stored as shares of the window, so it survives a change of size but not of
  // window. The buffer must have its final length before place writes beyond the fourth vertex.
  if (!outline.empty()) {
    if (outlineFitsWindow()) vertexBuffer.setSize(4 + int(outline.size()));
    else dropOutline();
  }
  auto place = [&](Vertex& out, float x, float y, float u, float v) {
    out = Vertex{x, y, 0, 0xFFFFFFFF, u, v};
    if (bTexelMapped) {
      // Rows of a texture grow downwards while world y grows upwards.
      out.u = (x - texelOffset.x) / float(pTexture->width);
      out.v = (-y - texelOffset.y) / float(pTexture->height);
    }
  };
  // Corner order is top-left, top-right, bottom-left, bottom-right, as a strip needs; a 64 by 32
  // quad spans x -32..32 and y 16..-16.
  const float x[4] = {-w / 2, w / 2, -w / 2, w / 2};
  const float y[4] = {h / 2, h / 2, -h / 2, -h / 2};
  const float u[4] = {uLeft, uRight, uLeft, uRight};
  const float v[4] = {vTop, vTop, vBottom, vBottom};
  for (int i = 0; i < 4; ++i) place(vertexBuffer.pVertices[i], x[i], y[i], u[i], v[i]);
  // The outline's corners by their shares of the window: the same mapping of texels to places.
  for (size_t i = 0; i < outline.size(); ++i) {
    const float across = outline[i].x, down = outline[i].y;
    place(vertexBuffer.pVertices[4 + i], -w / 2 + across * w, h / 2 - down * h, uLeft + across * (uRight - uLeft),
          vTop + down * (vBottom - vTop));
  }
  vertexBuffer.update();
}

void Quad::setTextureRect(Rect r) {
  // Dropped even when r equals the old window, which setSize alone would take as still fitting.
  dropOutline();
  textureRect = r;
  // Needs pTexture. On a texture 256 wide, left 64 and right 128 give u 0.25 to 0.5 and a width of
  // 64.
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

void Quad::fitOutline(const MemoryImageFile& image, uint32_t unseenAlpha) {
  dropOutline();
  if (!pTexture || !image.pImageData) return;
  const Rect& r = textureRect;
  const float w = float(r.width()), h = float(r.height());
  // Texels become shares: x 16 in a frame 64 wide is 0.25. An empty frame yields no corners, so
  // nothing is divided by zero.
  for (const OutlineCorner& c : fitQuadOutline(image.pImageData, image.width, image.height, r, unseenAlpha))
    outline.push_back(OutlineCorner{c.x / w, c.y / h});
  if (outline.empty()) return;
  // Must be recorded before setSize, which drops an outline whose window differs from the current
  // one.
  outlineWindow[0] = uLeft, outlineWindow[1] = vTop, outlineWindow[2] = uRight, outlineWindow[3] = vBottom;
  setSize(width, height);
}

void Quad::fitOpaqueCore(const MemoryImageFile& image) {
  // Equal left and right mark "no core", so every early return below makes opaqueCore answer
  // false.
  coreWindow[0] = coreWindow[1] = coreWindow[2] = coreWindow[3] = 0;
  if (!pTexture || !image.pImageData) return;
  const Rect& r = textureRect;
  const Rect c = ::fitOpaqueCore(image.pImageData, image.width, image.height, r);
  if (c.width() <= 0 || c.height() <= 0) return;
  const float w = float(r.width()), h = float(r.height());
  core[0] = float(c.left) / w, core[1] = float(c.top) / h, core[2] = float(c.right) / w, core[3] = float(c.bottom) / h;
  coreWindow[0] = uLeft, coreWindow[1] = vTop, coreWindow[2] = uRight, coreWindow[3] = vBottom;
}

bool Quad::opaqueCore(float rect[4]) const {
  if (coreWindow[0] != uLeft || coreWindow[1] != vTop || coreWindow[2] != uRight || coreWindow[3] != vBottom ||
      coreWindow[0] == coreWindow[2])
    return false;
  // A share of 0.25 on a width of 64 gives -32 + 16 = -16.
  rect[0] = -width / 2 + core[0] * width;
  rect[1] = height / 2 - core[1] * height;
  rect[2] = -width / 2 + core[2] * width;
  rect[3] = height / 2 - core[3] * height;
  return true;
}

bool Quad::outlineFitsWindow() const {
  return outlineWindow[0] == uLeft && outlineWindow[1] == vTop && outlineWindow[2] == uRight &&
         outlineWindow[3] == vBottom;
}

void Quad::dropOutline() {
  if (outline.empty()) return;
  outline.clear();
  vertexBuffer.setSize(4);
}

void Quad::drawWithColor(uint32_t color) {
  vertexBuffer.setColor(color, false);
  const int corners = int(outline.size());
  // The length check keeps the outline from being drawn out of a buffer that was resized for
  // something else.
  const bool fitted = corners > 0 && vertexBuffer.vertices == 4 + corners;
  if (fitted && pTexture && VertexBuffer::transparentTexelsUnseen()) {
    vertexBuffer.draw(pTexture, 5, 4, corners);
    return;
  }
  // Every vertex of the buffer: four for a plain quad, more for the strips and rings built on it.
  vertexBuffer.draw(pTexture, 4, 0, fitted ? 4 : -1);
}

void Quad::draw(Renderable* owner) { drawWithColor(owner->color); }
