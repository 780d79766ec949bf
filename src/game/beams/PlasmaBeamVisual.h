#pragma once
// The plasma gun's beam: a strip waving evenly along its length, its texture flowing two
// repeats a second toward the muzzle, smooth while it touches nothing and noisy while it
// touches a target.
#include "game/beams/BeamVisual.h"

class ElectricityArcSkin;
class Texture;

class PlasmaBeamVisual : public BeamVisual {
 public:
  PlasmaBeamVisual();

  void tick(double t, double dt) override;
  void setLength(float length, float bow, bool noisy) override;

  ElectricityArcSkin* arc = nullptr;  // the owned skin
  Texture* smoothFrames = nullptr;    // not owned
  Texture* noiseFrames = nullptr;
};
