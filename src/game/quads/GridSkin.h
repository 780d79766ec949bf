#pragma once
// A skin that shows one frame (a Quad) of a texture through a grid of cells whose corners
// travelling cosine and sine waves push about, so the picture wobbles like jelly or heat haze.
// One triangle strip per row of cells. Local: owned by the drawable that shows it.
#include <vector>

#include "engine/media/Skin.h"
#include "engine/media/VertexBuffer.h"

class Quad;

class GridSkin : public Skin {
 public:
  // The source is not owned. The grid starts flat.
  GridSkin(Quad* source, int columns, int rows);
  ~GridSkin() override;

  // Every corner moves by amplitude x (cos, sin) of a phase that runs with t and across the
  // grid (waveX and waveY radians over its width and height); the skin's size grows by twice
  // the amplitude, so the bounds hold the wobble. The owner calls it every frame.
  void deform(double t, float amplitude, float waveX, float waveY);
  // The strips in the owner's colour.
  void draw(Renderable* owner) override;

  Quad* source;
  std::vector<Vertex> restGrid;  // (rows + 1) x (columns + 1), row by row from the top
  std::vector<Vertex> grid;
  int columns;
  int rows;
};
