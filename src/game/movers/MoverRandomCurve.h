#pragma once
// A path mover that builds a two-point curve to a random target each time it begins: the
// target is drawn from the replicated generator inside the begin call, so every peer draws the
// same one. The rectangle is in fractions of the half play field unless any bound is above 10.
#include "game/movers/MoverPath.h"

class MoverRandomCurve : public MoverPath {
  OXA_DECLARE_CLASS()
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setup(MoverRandomCurve* mover, float value, bool bValueIsRate, float x1, float y1, float x2, float y2,
                    float tangentLength);
  virtual void local_setup(float aValue, bool bRate, float ax1, float ay1, float ax2, float ay2, float aTangentLength);

  bool bAbsolute = false;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  float tangentLength = 0.0f;
};
