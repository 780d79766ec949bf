#pragma once
// The outline a frame's quad draws instead of its whole rectangle: a convex polygon inside the
// frame that holds every point where a sample, filtered or not, can read a texel with some
// alpha. Drawn with the quad's own texel mapping, each pixel inside it samples what the whole
// rectangle's pixel sampled; the pixels left out would only read transparent texels. A picture
// drawn small in its frame then costs the fragments of its picture, not of its frame.
#include <cstdint>
#include <vector>

#include "engine/media/Texture.h"

struct OutlineCorner {
  float x, y;  // in texels from the frame's top-left corner, y downwards
};

// The outline of frame r of an image of width by height pixels (0xAARRGGBB, rows from the top),
// corners in order of positive area in those coordinates (the winding of the quad's triangles).
// Texels just beyond the frame count as filtering reads them, wrapped around the image. Empty
// when the frame shows nothing or the outline would leave out too little to pay for its
// triangles. With unseenAlpha, texels of at most that alpha count as transparent too: blended
// by their alpha, such a rim changes a pixel by at most unseenAlpha levels of a colour.
std::vector<OutlineCorner> fitQuadOutline(const uint32_t* pixels, int width, int height, const Rect& r,
                                          uint32_t unseenAlpha = 0);

// The rim a soft particle's outline leaves out (TEXTURE_FAINT_RIM): texels of at most this
// alpha, whose share of a pixel is at most 3 %.
inline constexpr uint32_t FAINT_RIM_ALPHA = 8;

// The largest rectangle of frame r (in texels from the frame's top-left corner, y downwards)
// where every sample, filtered or not, reads only texels of full alpha: each texel in it and its
// eight neighbours opaque, texels beyond the frame not counted on. A picture drawn there in the
// usual blending hides whatever was drawn beneath, so what lies beneath may leave it out. Empty
// (no width) when there is none.
Rect fitOpaqueCore(const uint32_t* pixels, int width, int height, const Rect& r);
