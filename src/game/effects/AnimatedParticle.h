#pragma once
// A particle of the plain, smoke and explosion bursts: it eases out from its start to its end
// over 1/rate seconds, stepping through the frames of a texture so that the last frame shows
// only at the very end, then deletes itself.
#include <cstdint>

#include "engine/core/Renderable.h"

class Texture;

class AnimatedParticle : public Renderable {
 public:
  // Draws one number (the roll).
  AnimatedParticle(float x, float y, float z, float distance, float angle, float scale, uint32_t colour,
                   Texture* frames, double rate);
  ~AnimatedParticle() override;

  void tick(double t, double dt) override;

  Texture* frames;  // not owned
  Vector3 start;
  Vector3 end;
  double rate;  // progress per second
};
