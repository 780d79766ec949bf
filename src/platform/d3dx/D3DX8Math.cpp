/*
 * Builds and combines 4x4 float matrices and 3-component vectors, writing each result through an
 * out pointer and returning that pointer so calls can nest. The affine builders start from
 * D3DXMatrixIdentity and overwrite a few cells, while the perspective builder starts from zeros.
 * Functions that read and write the same type finish reading their inputs before they store, so
 * out may be one of the inputs. Nothing is kept between calls.
 */
#include "platform/d3dx/D3DX8Math.h"

#include <cmath>
#include <cstring>

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const {
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, this, &other);
  return r;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  std::memset(out->m, 0, sizeof out->m);
  out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // The product is built in a local because out may be a or b; writing cells straight into out
  // would destroy values that later cells still need.
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* det, const D3DXMATRIX* m) {
  // Cofactor expansion in double precision, then one division by the determinant.
  double a[16], inv[16];
  // Flattened by rows, so a[6] is row 1, column 2. Copying first also lets out be the same matrix
  // as m.
  for (int i = 0; i < 16; ++i) a[i] = m->m[i / 4][i % 4];
  // inv receives the transposed cofactors: inv[4], at row 1, column 0, is the signed minor left
  // after striking out row 0 and column 1 of the input.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row times the first column of inv gives the determinant. For a diagonal of 2, 4, 5,
  // 1, inv[0] is 20 and d is 40, so the first output cell is 20 / 40 = 0.5.
  double d = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  if (det) *det = float(d);
  // det has already been stored here, but out is still untouched, so a failed call leaves the
  // caller's matrix as it was. The test is for exact zero: a nearly singular matrix is still
  // inverted.
  if (d == 0.0 || !std::isfinite(d)) return nullptr;
  for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = float(inv[i] / d);
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->_41 = x, out->_42 = y, out->_43 = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->_11 = x, out->_22 = y, out->_33 = z;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  // Angles are in radians. A positive one turns +y towards +z: (0, 1, 0) becomes (0, c, s).
  out->_22 = c, out->_23 = s, out->_32 = -s, out->_33 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  // The minus sign sits in the first row here, unlike in the X and Z rotations, because a positive
  // angle turns +z towards +x.
  out->_11 = c, out->_13 = -s, out->_31 = s, out->_33 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c, out->_12 = s, out->_21 = -s, out->_22 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll) {
  D3DXMATRIX z, x, y;
  D3DXMatrixRotationZ(&z, roll);
  D3DXMatrixRotationX(&x, pitch);
  D3DXMatrixRotationY(&y, yaw);
  *out = z * x * y;
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
  std::memset(out->m, 0, sizeof out->m);
  // A point at x = w / 2 on the near plane gets x = zn and w = zn, which divides to 1, the edge of
  // the view.
  out->_11 = 2.0f * zn / w;
  out->_22 = 2.0f * zn / h;
  // With zn = 1 and zf = 101, _33 is 1.01 and _43 is -1.01: z = 1 gives 0, and z = 101 gives 101,
  // which divided by w = 101 is 1. zn and zf must differ.
  out->_33 = zf / (zf - zn);
  // Copies view-space z into w, so the later divide shrinks distant points. _44 has to stay 0 for
  // this, hence the cleared start.
  out->_34 = 1.0f;
  out->_43 = zn * zf / (zn - zf);
  return out;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
  D3DXMatrixIdentity(out);
  // For l = 0 and r = 640 the scale is 1/320 and _41 is -1, so x runs from -1 to 1. Passing b =
  // 480 and t = 0 makes _22 negative, which puts y = 0 at the top.
  out->_11 = 2.0f / (r - l);
  out->_22 = 2.0f / (t - b);
  out->_33 = 1.0f / (zf - zn);
  out->_41 = (l + r) / (l - r);
  out->_42 = (t + b) / (b - t);
  out->_43 = zn / (zn - zf);
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  D3DXVECTOR3 zaxis, xaxis, yaxis;
  D3DXVec3Subtract(&zaxis, at, eye);
  D3DXVec3Normalize(&zaxis, &zaxis);
  // The operand order fixes the handedness: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0,
  // 0). up needs neither unit length nor a right angle to the view, but must not be parallel to
  // it, as the product is then zero.
  D3DXVec3Cross(&xaxis, up, &zaxis);
  D3DXVec3Normalize(&xaxis, &xaxis);
  // Needs no normalising, being the product of two perpendicular unit vectors.
  D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
  D3DXMatrixIdentity(out);
  // The axes fill columns, not rows, so multiplying a point by the matrix takes its dot product
  // with each axis. The fourth row then moves eye to the origin.
  out->_11 = xaxis.x, out->_12 = yaxis.x, out->_13 = zaxis.x;
  out->_21 = xaxis.y, out->_22 = yaxis.y, out->_23 = zaxis.y;
  out->_31 = xaxis.z, out->_32 = yaxis.z, out->_33 = zaxis.z;
  out->_41 = -D3DXVec3Dot(&xaxis, eye);
  out->_42 = -D3DXVec3Dot(&yaxis, eye);
  out->_43 = -D3DXVec3Dot(&zaxis, eye);
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  // w is 1 for affine matrices and the divide changes nothing; under D3DXMatrixPerspectiveLH it is
  // the point's view-space z, which must not be zero.
  out->x = x / w, out->y = y / w, out->z = z / w;
  return out;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }
float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  *out = r;
  return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  float len = D3DXVec3Length(v);
  // A zero vector yields zero rather than the NaNs of 0 / 0.
  if (len == 0.0f) {
    *out = D3DXVECTOR3();
    return out;
  }
  *out = D3DXVECTOR3(v->x / len, v->y / len, v->z / len);
  return out;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = D3DXVECTOR3(a->x - b->x, a->y - b->y, a->z - b->z);
  return out;
}
