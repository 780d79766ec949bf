#pragma once
// A picture mapped onto a disc: a fan of 64 rim segments around a centre vertex, cut from one
// frame of a texture. The rim is reshaped by wobble, which lets five broad and sixteen fine
// lobes travel round the disc as the phase grows; the texture mapping stays put, so the
// picture seems to ripple.
#include "engine/media/Quad.h"

class CircleMesh : public Quad {
 public:
  static constexpr int SEGMENTS = 64;
  static constexpr int VERTICES = SEGMENTS + 2;  // the centre, the rim, the rim's first again

  CircleMesh();
  ~CircleMesh() override = default;

  // Takes the source frame's texture and window and maps them onto the disc. The rim starts
  // folded onto the centre: nothing shows until the first wobble.
  void build(Skin* source);
  void wobble(float phase);
  // The fan in the owner's colour.
  void draw(Renderable* owner) override;

  // Half the source frame's size in whole pixels.
  int radiusX = 0;
  int radiusY = 0;

 private:
  void closeAndUpload();
};
