#pragma once
// Geometry to draw: an array of vertices the owner fills, and the device's copy that update
// refreshes; drawn in ranges with one texture and one primitive type.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/media/Vertex.h"
#include "platform/d3d/D3D8.h"

class Texture;

class VertexBuffer : public OxaBase {
  OXA_DECLARE_CLASS()
  explicit VertexBuffer(int count = 0);
  ~VertexBuffer() override;

  // A new count discards the array (not initialised) and the device copy; the same count keeps both.
  void setSize(int count);
  void createDXobject();
  // Uploads the whole array; a failed lock leaves the older upload in place.
  void update();
  // Types 0 point list, 1 line list, 2 line strip, 3 triangle list, 4 triangle strip, 5 fan;
  // a negative count draws from first to the end. A texture without alpha draws without
  // blending, and without the alpha test too when the draw's colour has full alpha; without a
  // texture the draw takes its vertices' colour and alpha whatever stage 0 selects. Each state
  // goes back to what it was after the draw.
  void draw(Texture* texture, int primitiveType, int firstVertex, int vertexCount);
  void setColor(uint32_t color, bool bForce);
  // Whether, in the device's current states, a texel of alpha 0 leaves every pixel as it was:
  // stage 0's alpha is the texture's (alone or modulated) and either the alpha test drops
  // alpha 0 or blending weighs the source by its alpha and keeps the picture beneath.
  static bool transparentTexelsUnseen();

  Vertex* pVertices = nullptr;
  int vertices = 0;
  IDirect3DVertexBuffer8* dxVBuffer = nullptr;

 private:
  // Whether every vertex of the range reaches the device with alpha 255.
  bool drawsInFullAlpha(int first, int count) const;
};

// Two opposite corners x1, y1, x2, y2 in world coordinates, seen through the current camera.
void drawFilledRect(const float rect[4], uint32_t color);
void drawRectOutline(const float rect[4], uint32_t color);
