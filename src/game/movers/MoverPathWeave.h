#pragma once
// A path mover that weaves from side to side across its path, leaning its heading towards the
// side it is moving to. The weave's phase runs on across begins.
#include "game/movers/MoverPath.h"

class MoverPathWeave : public MoverPath {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
  void serializeState(Packet* packet) override;
  static void setup(MoverPathWeave* mover, float value, bool bValueIsRate, float amplitude, double angularFrequency,
                    float phase, float headingWeight);
  virtual void local_setup(float aValue, bool bRate, float aAmplitude, double aAngularFrequency, float aPhase,
                           float aHeadingWeight);

  float amplitude = 0.0f;
  double angularFrequency = 0.0;
  float headingWeight = 0.0f;
  float phase = 0.0f;
};
