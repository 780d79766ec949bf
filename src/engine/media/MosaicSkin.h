#pragma once
// A frame of a texture too large for one device texture: one quad per tile that the frame
// covers, laid side by side in a single vertex buffer. Owners use it like any one-quad frame
// (alignment, hit tests and bounds work on the total size); only drawing costs one call per
// part. It reports the Skin record: nothing of its own is ever created by name or sent.
#include <cstdint>
#include <vector>

#include "engine/media/Skin.h"

class Quad;

class MosaicSkin : public Skin {
 public:
  MosaicSkin() = default;
  ~MosaicSkin() override = default;

  // Total size from the parts of the first row and column, and every part's four vertices
  // (part k at 4k), uploaded once. Needs parts filled and the buffer sized to 4 x count.
  void build();
  // One triangle strip per part, each with its part's texture, in the owner's colour.
  void draw(Renderable* owner) override;

  int32_t ncols = 0;
  int32_t nrows = 0;
  int32_t count = 0;
  // Row by row from the top, each row left to right. Not owned: each part belongs to its
  // sub-texture's frames.
  std::vector<Quad*> parts;
};
