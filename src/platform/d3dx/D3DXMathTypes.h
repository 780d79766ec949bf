#pragma once
// The maths layer's vector and matrix, apart from its functions (D3DX8Math.h): what holds a
// position or a transform by value includes only these.
#include "platform/d3d/D3DMathTypes.h"

struct D3DXVECTOR3 : D3DVECTOR {
  D3DXVECTOR3() : D3DVECTOR{0, 0, 0} {}
  D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
};

struct D3DXMATRIX : D3DMATRIX {
  D3DXMATRIX() : D3DMATRIX{} {}
  D3DXMATRIX operator*(const D3DXMATRIX& other) const;
};
