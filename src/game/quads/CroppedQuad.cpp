/*
 * Shows a source quad with its ends trimmed: attachSource takes over the look, and crop moves
 * positions and texture coordinates together, so the picture is cut and not squeezed.
 */
#include "game/quads/CroppedQuad.h"

#include "engine/core/Easing.h"

void CroppedQuad::attachSource(Quad* from) {
  source = from;
  pTexture = from->pTexture;
  updateSizeFromTexture();
  uLeft = from->uLeft, vTop = from->vTop, uRight = from->uRight, vBottom = from->vBottom;
  updateSizeFromTexture();
  Skin::setAlignment(6);
}

void CroppedQuad::crop(float left, float right) {
  // Reading the source's vertices keeps cuts from adding up: a cut of 10 followed by one of 5
  // leaves 5.
  const Vertex* s = source->vertexBuffer.pVertices;
  Vertex* v = vertexBuffer.pVertices;
  const float w = source->width;
  v[0].x = v[2].x = mapRange(s[0].x, s[1].x, 0, w, left);
  v[0].u = v[2].u = mapRange(s[0].u, s[1].u, 0, w, left);
  v[1].x = v[3].x = mapRange(s[1].x, s[0].x, 0, w, right);
  v[1].u = v[3].u = mapRange(s[1].u, s[0].u, 0, w, right);
  vertexBuffer.update();
}
