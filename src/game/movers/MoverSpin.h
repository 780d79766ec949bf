#pragma once
// Turns on the spot at a fixed speed. The clients' free-running spin is pulled back to the
// server's every hundredth network step.
#include "game/movers/Mover.h"

class MoverSpin : public Mover {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setSpinSpeed(MoverSpin* mover, float radiansPerSecond);
  // Server to clients only.
  static void syncRotation(MoverSpin* mover, float rot);
  virtual void local_setSpinSpeed(float radiansPerSecond);
  void local_syncRotation(float rot);

  float spinSpeed = 0.0f;
};
