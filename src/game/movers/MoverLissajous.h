#pragma once
// Flies a 3:2 Lissajous figure around the point where it began, optionally shrinking to
// nothing (and then finishing).
#include "engine/core/InterpolatedValue.h"
#include "game/movers/Mover.h"

class MoverLissajous : public Mover {
  OXA_DECLARE_CLASS()
  MoverLissajous();
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setParams(MoverLissajous* mover, float radius, float cyclesPerSecond, float shrinkRate, float startPhase);
  virtual void local_setParams(float aRadius, float aCyclesPerSecond, float shrinkRate, float aStartPhase);

  Vector3 centre{0, 0, 0};
  float radius = 0.0f;
  float cyclesPerSecond = 0.0f;
  InterpolatedValue scale{0, 1.0f, false};
  float startPhase = 0.0f;
  float phase = 0.0f;
};
