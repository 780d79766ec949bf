/*
 * Lays out a textured bar and slides it by shifting every u; attachSource must precede setLength,
 * which reads the source and its texture.
 */
#include "game/beams/WarningBeamQuad.h"

void WarningBeamQuad::tick(double, double dt) {
  for (int i = 0; i < vertexBuffer.vertices; ++i) vertexBuffer.pVertices[i].u += float(scrollSpeed * dt);
  vertexBuffer.update();
}

void WarningBeamQuad::attachSource(Quad* from) {
  source = from;
  pTexture = from->pTexture;
  updateSizeFromTexture();
  setTextureRect(from->textureRect);
}

void WarningBeamQuad::setLength(float length) {
  width = length;
  height = source->height;
  const float x[4] = {-length / 2, length / 2, -length / 2, length / 2};
  const float y[4] = {height / 2, height / 2, -height / 2, -height / 2};
  for (int i = 0; i < 4; ++i) {
    // A bar of 512 on a texture 256 wide spans two repeats; rewriting the corners also restarts
    // the slide.
    vertexBuffer.pVertices[i] =
        Vertex{x[i], y[i], 0, 0xFFFFFFFF, (x[i] - texelOffset.x) / float(pTexture->width), i < 2 ? vTop : vBottom};
  }
  vertexBuffer.update();
}
