#pragma once
// A vector moved smoothly towards a target; replicated in the plane z = 0.
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class Packet;

class InterpolatedVector : public OxaBase {
 public:
  InterpolatedVector(int type, float rate);
  ~InterpolatedVector() override = default;

  void setValue(const Vector3& v);
  void setTarget(const Vector3& target);
  void tick(double t, double dt) override;
  // Carries x and y of both ends and the progress; both z become 0 on either side.
  void serializeState(Packet* packet) override;
  void addPropertiesTo(PropertyContainer* container) override;

  Vector3 value{};
  float rate;
  int32_t type;
  bool bClamp = true;
  Vector3 from{};
  Vector3 to{};
  float progress = 0.0f;
};
