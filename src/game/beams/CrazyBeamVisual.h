#pragma once
// The crazy beam: a strip laid along a Bezier path from the muzzle to the beam's end, whose
// middle bends toward a direction that wanders at random while the end stays within 45
// degrees of straight ahead. Its texture flows four repeats a second.
#include "engine/core/InterpolatedValue.h"
#include "game/beams/BeamVisual.h"
#include "game/movers/BezierPath.h"

class ScaledQuad;

class CrazyBeamVisual : public BeamVisual {
 public:
  CrazyBeamVisual();
  ~CrazyBeamVisual() override;

  void tick(double t, double dt) override;
  void setLength(float length, float bow, bool noisy) override;

  // The length of the three control tangents for a beam of that length: half the length for
  // a short beam down to an eighth for one as long as the screen is high.
  static float tangentLength(float length, float screenHeight);

  BezierPath path;
  InterpolatedValue midWander{0, 5.1f, true};
  InterpolatedValue endWander{0, 3.1f, true};
  ScaledQuad* strip = nullptr;  // the owned skin
};
