#pragma once
// The lightning gun's bolt: a strip whose knots jitter at random, its texture jumping to a new
// offset every frame, the far end displaced sideways by the beam's sway.
#include "game/beams/BeamVisual.h"

class ElectricityArcSkin;

class LightningBeamVisual : public BeamVisual {
 public:
  LightningBeamVisual();

  void tick(double t, double dt) override;
  void setLength(float length, float bow, bool noisy) override;

  ElectricityArcSkin* arc = nullptr;  // the owned skin
};
