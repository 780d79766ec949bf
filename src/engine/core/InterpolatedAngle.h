#pragma once
// A heading blended between two ends by a parameter that its owner supplies.
#include "engine/core/OxaBase.h"

class Packet;

class InterpolatedAngle : public OxaBase {
 public:
  InterpolatedAngle() = default;
  ~InterpolatedAngle() override = default;

  // bWrap false: each end stays within pi of its previous value (continuity);
  // true: the ends are wrapped and joined the shorter way.
  void setEndpoints(float a, float b, bool bWrap);
  // The blend at t, wrapped into [0, 2*pi).
  float getValue(float t) const;
  void serializeState(Packet* packet) override;
  void addPropertiesTo(PropertyContainer* container) override;

  int32_t type = 0;
  bool bClamp = true;
  float from = 0.0f;
  float to = 0.0f;
};
