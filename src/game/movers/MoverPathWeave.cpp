#include "game/movers/MoverPathWeave.h"

#include <cmath>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/movers/BezierSegment.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverPathWeave, MoverPath, makeRegisteredObject<MoverPathWeave>)

class MoverPathWeaveSetupRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverPathWeaveSetupRPC(OxaBase* t = nullptr, float v = 0, bool r = false, float a = 0, float f = 0, float p = 0,
                         float w = 0)
      : RPC(true, true, false, t), value(v), bRate(r), amplitude(a), frequency(f), phase(p), weight(w) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
    p->doBool(bRate);
    doSharedHalfFloat(p, amplitude);
    doSharedHalfFloat(p, frequency);
    doSharedHalfFloat(p, phase);
    doSharedHalfFloat(p, weight);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &value);
    addBoolProperty(c, "", &bRate);
    addFloatProperty(c, "", &amplitude);
    addFloatProperty(c, "", &frequency);
    addFloatProperty(c, "", &phase);
    addFloatProperty(c, "", &weight);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverPathWeave*>(target)) m->local_setup(value, bRate, amplitude, frequency, phase, weight);
  }
  float value;
  bool bRate;
  float amplitude, frequency, phase, weight;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverPathWeaveSetupRPC, RPC, makeRegisteredMessage<MoverPathWeaveSetupRPC>)

void MoverPathWeave::setup(MoverPathWeave* mover, float value, bool bValueIsRate, float amplitude,
                           double angularFrequency, float phase, float headingWeight) {
  MoverPathWeaveSetupRPC m(mover, value, bValueIsRate, amplitude, static_cast<float>(angularFrequency), phase,
                           headingWeight);
  RPC::call(m);
}

void MoverPathWeave::local_setup(float aValue, bool bRate, float aAmplitude, double aAngularFrequency, float aPhase,
                                 float aHeadingWeight) {
  value = aValue;
  bValueIsRate = bRate;
  amplitude = aAmplitude;
  angularFrequency = aAngularFrequency;
  phase = aPhase;
  headingWeight = aHeadingWeight;
}

void MoverPathWeave::update(double t, double dt) {
  MoverPath::update(t, dt);
  phase = static_cast<float>(angularFrequency * dt + phase);
  const float side = std::cos(phase);
  const float n = rotation + PI_F32 / 2.0f;
  position = position + Vector3(std::cos(n), std::sin(n), 0.0f) * (amplitude * side);
  rotation = lerpAngleShortest(rotation, rotation + side * (PI_F32 / 2.0f), headingWeight);
}

void MoverPathWeave::serializeState(Packet* packet) {
  MoverPath::serializeState(packet);
  packet->doHalfFloat(amplitude);
  float frequency = static_cast<float>(angularFrequency);
  packet->doHalfFloat(frequency);
  angularFrequency = frequency;
  packet->doHalfFloat(headingWeight);
  packet->doHalfFloat(phase);
}
