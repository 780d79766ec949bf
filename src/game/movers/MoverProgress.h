#pragma once
// The base of the movers that run from a start to an end over a progress value 0 to 1, at a
// speed (world units per second) or a rate (fractions of the way per second), shaped by an
// easing. They finish when the progress reaches 1.
#include <cstdint>

#include "game/movers/Mover.h"

class Packet;

class MoverProgress : public Mover {
  OXA_DECLARE_CLASS()
  void update(double t, double dt) override;
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setSpeed(MoverProgress* mover, float value, bool bValueIsRate);
  static void setEasing(MoverProgress* mover, int32_t style);
  virtual void local_setSpeed(float aValue, bool bRate);
  void local_setEasing(int32_t style);
  // The progress shaped by the easing.
  float easedProgress() const;

  bool bValueIsRate = false;
  float value = 0.0f;
  float rate = 0.0f;
  float progress = 0.0f;
  int32_t easingStyle = 0;
};

// Refuses an easing style a peer sends that no curve has.
void checkEasingStyle(Packet* packet, int32_t style, const char* function);
