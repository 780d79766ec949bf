#pragma once
// The engine's one vertex format, 24 bytes, as the device reads it.
#include <cstdint>

#include "platform/d3d/D3D8Types.h"

struct Vertex {
  float x, y, z;
  uint32_t color;  // ARGB
  float u, v;
};

static_assert(sizeof(Vertex) == 24);

inline constexpr DWORD D3DFVF_OXAVERTEX = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
