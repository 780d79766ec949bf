#pragma once
// A textured skin laid out as a grid of columns along x and rows across it, whose height
// changes linearly from one end to the other: a tapering beam that, unlike a strip, can keep
// the texture's proportions as it narrows. Owned by the drawable that shows it.
#include <vector>

#include "engine/media/Quad.h"

class GridQuad : public Quad {
 public:
  GridQuad(int cols, int rows);
  ~GridQuad() override;

  // Takes the texture and texel window of `source`; v runs down the rows, every vertex white.
  // Positions and u are left to rebuild.
  void setFromSkin(const Quad& source);
  // Length w along x; height1 at the +x end, height0 at the -x end; uploads the bands.
  void rebuild(float width, float height0, float height1);
  // Each row of cells as one triangle strip, in the owner's colour.
  void draw(Renderable* owner) override;

  // Vertex (i, j): row i (0 at the top), column j (0 at the +x end).
  Vertex& at(int i, int j) { return grid[size_t(i) * size_t(cols + 1) + size_t(j)]; }

  bool bKeepTexelAspect = false;
  std::vector<Vertex> grid;  // (cols + 1) x (rows + 1), row by row
  int cols;
  int rows;
};
