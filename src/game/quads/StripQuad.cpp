/*
 * Shapes a flat strip along x in two steps: setSkin writes v and colour, then setShape writes
 * positions and u and uploads the buffer, so setShape has to come last.
 */
#include "game/quads/StripQuad.h"

#include <algorithm>

#include "engine/core/ErrorManager.h"

StripQuad::StripQuad(int N) : segmentCount(N) {
  OXA_ASSERT(N >= 2);
  vertexBuffer.setSize(2 * N);
}

void StripQuad::setSkin(const Quad& from) {
  pTexture = from.pTexture;
  updateSizeFromTexture();
  uLeft = from.uLeft, vTop = from.vTop, uRight = from.uRight, vBottom = from.vBottom;
  updateSizeFromTexture();
  for (int i = 0; i < segmentCount; ++i) {
    vertexBuffer.pVertices[2 * i].v = vTop;
    vertexBuffer.pVertices[2 * i + 1].v = vBottom;
    vertexBuffer.pVertices[2 * i].color = vertexBuffer.pVertices[2 * i + 1].color = 0xFFFFFFFF;
  }
}

void StripQuad::setShape(float length, float width0, float width1) {
  width = length;
  height = std::max(width0, width1);
  for (int i = 0; i < segmentCount; ++i) {
    const float f = float(i) / float(segmentCount - 1);
    // Pair 0 is the +x end: with length 100, width0 10 and width1 20 it stands at x 50, y ±10, and
    // the last pair at x -50, y ±5.
    const float x = length / 2 - length * f;
    const float h = width1 / 2 + (width0 / 2 - width1 / 2) * f;
    // Texel mapping divides by the texture's width, so it needs the texture that setSkin takes.
    const float u = bTexelMapped ? (x - texelOffset.x) / float(pTexture->width) : uRight + (uLeft - uRight) * f;
    Vertex& top = vertexBuffer.pVertices[2 * i];
    Vertex& bottom = vertexBuffer.pVertices[2 * i + 1];
    top.x = bottom.x = x;
    top.y = h, bottom.y = -h;
    top.z = bottom.z = 0;
    top.u = bottom.u = u;
  }
  vertexBuffer.update();
}
