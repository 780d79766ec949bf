#pragma once
// The generator's own table of textures: for every texture of the catalogue its image size,
// its frame layout and the recipe that draws each frame. A feature that needs more frames or
// another look changes its row here.
#include <cairo.h>

#include <span>
#include <vector>

#include "ImageFiles.h"
#include "Rng.h"

struct Cell {
  int index;  // frame number
  int count;  // frames of the texture
  double w, h;
  double phase() const { return count > 1 ? double(index) / count : 0.0; }
  double t() const { return count > 1 ? double(index) / (count - 1) : 0.0; }
};

using CellDraw = void (*)(cairo_t* cr, const Cell& cell, Rng& rng);
using ImagePaint = void (*)(Image& image, Rng& rng);
using FrameLayout = std::vector<FrameRect> (*)();

struct TextureRecipe {
  const char* name;
  int cols, cellW, cellH, count;  // a grid of equal cells, row by row from the top-left
  CellDraw draw;                  // draws one frame, origin at the frame's top-left, clipped
  FrameLayout layout = nullptr;   // frames of different sizes instead of the grid
  int width = 0, height = 0;      // image size for a layout or a painter
  ImagePaint paint = nullptr;     // whole-image scenery (one frame)
  int originAdjustY = 0;          // every grid frame drawn this many pixels below its pivot
  // Grid frames cut down to what they draw, about the cell's centre: a particle drawn small in
  // its cell then costs the fragments of its picture, not of the whole cell.
  bool trimToInk = false;
};

std::span<const TextureRecipe> textureRecipes();
const TextureRecipe* findTextureRecipe(const char* name);

// Cuts each frame of an even width and height to the smallest rectangle centred where the
// frame's centre was that holds every pixel with some alpha and the pixel beyond it on every
// side (what filtering reads from), so that the frame still draws the same pixels at the same
// place, one source pixel a world unit; never larger than the frame was.
void trimFramesToInk(const Image& image, std::vector<FrameRect>& frames);

// Renders the recipe: the image (straight alpha) and its frames.
void renderTexture(const TextureRecipe& recipe, Image& image, std::vector<FrameRect>& frames);
