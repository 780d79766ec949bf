/*
 * Places a skin's pivot, tests points against its centred rectangle and draws it once through a
 * short-lived Renderable.
 */
#include "engine/media/Skin.h"

#include "engine/core/Renderable.h"

OXA_IMPLEMENT_CLASS(Skin, OxaBase, makeRegisteredObject<Skin>)

void Skin::setAlignment(int code) {
  if (code < 0 || code > 9) return;
  const float hw = width * 0.5f, hh = height * 0.5f;
  // Column and row of the keypad: 1 2 3 along the bottom, 7 8 9 along the top.
  static const signed char column[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static const signed char row[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
  // Code 9 on a 64 by 32 skin gives (32, 16). The origin is not recomputed when the size changes
  // later, so call this again after resizing.
  origin = Vector3(column[code] * hw, row[code] * hh, 0);
}

void Skin::adjustXform(D3DXMATRIX* m) {
  m->_41 -= origin.x;
  m->_42 -= origin.y;
  m->_43 -= origin.z;
}

bool Skin::isPointInside(float x, float y, float) {
  // Half-open ranges keep two rectangles side by side from both claiming their shared edge.
  return -width / 2 <= x && x < width / 2 && -height / 2 <= y && y < height / 2;
}

void Skin::drawAt(float x, float y, float z, uint32_t colour) {
  Renderable* temporary = new Renderable();
  temporary->bSkipVisibility = true;
  temporary->pSkin = this;
  temporary->position = Vector3(x, y, z);
  temporary->updateXform();
  temporary->color = colour;
  temporary->render();
  temporary->destroy();
}
