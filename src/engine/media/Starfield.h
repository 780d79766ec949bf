#pragma once
// A tiled star background that scrolls in a direction at a speed, both changed smoothly by
// their owners, in one of four colour styles or as the hyperspace picture. Its scale scales
// the tiles; a colour with alpha 0 hides it.
#include <cstdint>
#include <vector>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/Renderable.h"
#include "engine/core/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/media/VertexBuffer.h"

class Starfield : public Renderable {
 public:
  explicit Starfield(bool hyperspace);
  ~Starfield() override = default;

  // 0 white, 1 red, 2 green, 3 cyan; other styles keep the picture. A hyperspace field always
  // shows the hyperspace picture. The style is recorded either way.
  void setStyle(int32_t style);
  void tick(double t, double dt) override;
  // Tiles the current camera's view at depth 0, leaving out the screen's covers.
  void render() override;

  // The detail setting lives with the game's settings; without a source the detail is high.
  using DetailSource = int32_t (*)();
  static DetailSource detailSource;

  InterpolatedValue speed{0, 0.25f, false};     // units per second
  InterpolatedValue direction{0, 0.25f, true};  // radians; pi / 2 scrolls the stars down
  Vector3 offset;                               // within one unscaled tile
  bool bHyperspace = false;
  int32_t style = 0;
  // Rectangles of the virtual screen (Camera::screenToWorld's units, y upward) that something
  // drawn later in the frame covers with opaque pixels: the tiles leave them out. The next
  // render takes them, so an owner gives them afresh for each frame.
  std::vector<ViewRect> screenCovers;

 private:
  // Draws the tile at the current place without the covers (world rectangles at depth 0);
  // false, having drawn nothing, when none of them meets it.
  bool renderAround(const std::vector<ViewRect>& covers);
  VertexBuffer cutTile;
};
