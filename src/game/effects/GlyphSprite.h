#pragma once
// One letter of a message that spells itself out: it snaps in from the right, stretched and
// transparent, over a quarter second from its start time, rests at its anchor, and in its last
// quarter second stretches out to the left while it fades, then goes. The creator sets the
// colour's red, green and blue; the glyph writes the alpha.
#include "engine/core/Renderable.h"

class Skin;

class GlyphSprite : public Renderable {
 public:
  GlyphSprite(Skin* glyph, float x, float y, float z, double startTime, double duration);
  ~GlyphSprite() override;

  void tick(double t, double dt) override;

  Vector3 anchor;    // where the glyph rests
  double startTime;  // seconds of its own time before it flies in
  double duration;   // seconds from its start to its end
};
