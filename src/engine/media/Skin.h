#pragma once
// The shape a drawable shows: a rectangle of width by height centred on its own coordinates,
// with a movable pivot (origin) and a vertex buffer that subclasses fill. Skin itself draws
// nothing; quads and mosaics do.
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"
#include "engine/media/VertexBuffer.h"

class Renderable;

class Skin : public OxaBase {
  OXA_DECLARE_CLASS()
  Skin() = default;
  ~Skin() override = default;

  // Places the origin by a numeric-keypad code (1 bottom-left ... 9 top-right, 0 and 5 the
  // centre) from the current size. Other codes leave the origin as it is.
  void setAlignment(int code);
  // Draws the skin once at a point through a temporary object outside the tree, wherever the
  // camera looks.
  void drawAt(float x, float y, float z, uint32_t colour);

  // Moves the owner's matrix so that the origin lands on the owner's position.
  virtual void adjustXform(D3DXMATRIX* m);
  // Left and bottom edges inside, right and top edges outside; z is ignored.
  virtual bool isPointInside(float x, float y, float z);
  virtual void draw(Renderable* owner) { (void)owner; }
  virtual Vector3 getHalfSize() { return Vector3(width * 0.5f, height * 0.5f, 0); }
  // Mappings between the skin's geometry and the owner's local space: identity unless a skin
  // bends its geometry.
  virtual Vector3 skin2local(Vector3 p) { return p; }
  virtual Vector3 local2skin(Vector3 p) { return p; }
  virtual Vector3 skin2localAlt(Vector3 p) { return p; }
  virtual Vector3 local2skinAlt(Vector3 p) { return p; }

  Vector3 origin{0, 0, 0};
  VertexBuffer vertexBuffer;
  float width = 0;
  float height = 0;
};
