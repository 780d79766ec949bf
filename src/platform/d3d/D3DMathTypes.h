#pragma once
// The device layer's matrix and vector records apart from its other types, so that what holds a
// position or a transform needs no more of the device than these.

// Row-major 4x4 matrix for row vectors: a point is transformed as v * M, the translation is the
// fourth row.
struct D3DMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};

struct D3DVECTOR {
  float x, y, z;
};
