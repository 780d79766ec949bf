#pragma once
// A tumbling piece of debris that falls under gravity until it leaves the camera's view (or,
// when it shrinks, until it has shrunk away). Unlike the other particles it is culled against
// the camera like any drawable, which is how it notices that it has left the screen.
#include "engine/core/Renderable.h"

class Texture;

class DebrisParticle : public Renderable {
 public:
  // Draws five numbers: the shrink speed, the animation's phase, direction and rate, the roll.
  // `prewarm` moves the piece as if it had flown that long already (without gravity).
  DebrisParticle(Texture* frames, float x, float y, float z, float angle, float speed, float scale, bool bShrink,
                 double rate, double prewarm);
  ~DebrisParticle() override;

  void tick(double t, double dt) override;

  Texture* frames;  // not owned; the tumbling animation
  Vector3 location;
  Vector3 velocity;  // units per unit of particle time
  float baseScale;
  bool bShrink;
  double rate;        // particle time per second
  double shrinkRate;  // rate, scattered up to half again, so pieces shrink at different speeds
  float animPhase;    // 0 to 1
  float animRate;     // cycles per second, negative for backwards
};
