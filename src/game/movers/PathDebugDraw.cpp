/*
 * Builds a short-lived vertex buffer for each debug shape and draws it with the world transform
 * reset, so points must already be in world units; toWorld converts those in a parent's frame. The
 * draw functions use the graphics device unchecked, so pathDebugOn has to be true first.
 */
#include "game/movers/PathDebugDraw.h"

#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/TextUtils.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/VertexBuffer.h"

bool pathDebugOn() { return oxa && oxa->pOxaGraphics && (oxa->debugLevel & 0x100) != 0; }

void drawDebugStrip(const std::vector<Vector3>& points, uint32_t fromColour, uint32_t toColour) {
  const int n = static_cast<int>(points.size());
  // A single point makes no line, and the colour step below would divide by zero.
  if (n < 2) return;
  VertexBuffer buffer(n);
  for (int i = 0; i < n; ++i) {
    const uint32_t c = lerpColor(fromColour, toColour, static_cast<float>(i) / static_cast<float>(n - 1));
    buffer.pVertices[i] = Vertex{points[i].x, points[i].y, 0.0f, c, 0, 0};
  }
  buffer.update();
  oxa->pOxaGraphics->resetWorldTransform();
  buffer.draw(nullptr, 2, 0, n);
}

void drawDebugCross(const Vector3& at, float size, uint32_t colour) {
  VertexBuffer buffer(4);
  const float h = size / 2.0f;
  buffer.pVertices[0] = Vertex{at.x - h, at.y, 0.0f, colour, 0, 0};
  buffer.pVertices[1] = Vertex{at.x + h, at.y, 0.0f, colour, 0, 0};
  buffer.pVertices[2] = Vertex{at.x, at.y - h, 0.0f, colour, 0, 0};
  buffer.pVertices[3] = Vertex{at.x, at.y + h, 0.0f, colour, 0, 0};
  buffer.update();
  oxa->pOxaGraphics->resetWorldTransform();
  buffer.draw(nullptr, 1, 0, 4);
}

void toWorld(std::vector<Vector3>& points, Renderable* frame) {
  if (!frame) return;
  for (Vector3& p : points) {
    // The copy keeps the input intact while the result is written over the same element.
    const Vector3 local = p;
    frame->local2world(&p, &local);
  }
}
