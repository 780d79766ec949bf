#pragma once
// A strip of N vertex pairs that bends into a circular arc of a given angle: the energy-pull
// effect and other bending effects. Its point mappings, bounds and alignment follow the bend,
// so hits and pointer tests on the drawable see the bent shape. Local: owned by the drawable
// that shows it.
#include "engine/media/Quad.h"

class EffectQuad : public Quad {
 public:
  // The strip starts flat, white and at depth 0, so that one given only a texture draws whole.
  EffectQuad();

  // Flat skin point to bent strip (the mapping rebuild applies to the vertices), and back.
  Vector3 skin2local(Vector3 p) override;
  Vector3 local2skin(Vector3 q) override;
  // The same with the bend as it was at the start of this frame.
  Vector3 skin2localAlt(Vector3 p) override;
  Vector3 local2skinAlt(Vector3 q) override;
  // The corner the drawable's bounding radius is taken from: large enough for a half circle.
  Vector3 getHalfSize() override;
  // Sizes the strip from the window (rotated or not) and lays u and v along it.
  void updateSizeFromTexture() override;
  virtual void resetVertices();
  virtual void rebuild();

  // Takes the texture and window of `from`.
  void copyFrom(const Quad& from);
  // Angles below 0.001 in magnitude are straight; the shape before the frame's first change
  // is kept for the previous-frame mappings.
  void setBend(float angle);
  // The anchor of the flat strip by keypad code, carried onto the bent strip.
  void setAlignment(int code);

  int segmentCount = 2;
  float bend = 0;
  float radius = 0;
  float halfLength = 0;
  float halfWidth = 0;
  bool bRotated = false;
  int bendFrame = -1;
  float previousBend = 0;
  float previousRadius = 0;

 private:
  Vector3 warpWith(Vector3 p, float b, float r) const;
  Vector3 unwarpWith(Vector3 q, float b, float r) const;
};
