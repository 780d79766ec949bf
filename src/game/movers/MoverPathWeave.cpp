/*
 * Takes the pose MoverPath computes, shifts it sideways by a cosine wave and turns the heading
 * with the same wave. The base update has to run first, since the offset and the lean both start
 * from the rotation it leaves. local_setup stores the speed, and the inherited local_begin turns
 * it into a rate, so the setup comes before the begin.
 */
#include "game/movers/MoverPathWeave.h"

#include <cmath>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/movers/BezierSegment.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverPathWeave, MoverPath, makeRegisteredObject<MoverPathWeave>)

OXA_REMOTE_CALL(MoverPathWeaveSetupRPC, &MoverPathWeave::local_setup, CallKind::Replicated, arg::SharedHalf<"speed">,
                arg::Bool<"speed is a rate">, arg::SharedHalf<"amplitude">, arg::SharedHalf<"angular frequency">,
                arg::SharedHalf<"phase">, arg::SharedHalf<"heading weight">)

void MoverPathWeave::setup(MoverPathWeave* mover, float value, bool bValueIsRate, float amplitude,
                           double angularFrequency, float phase, float headingWeight) {
  MoverPathWeaveSetupRPC::send(mover, value, bValueIsRate, amplitude, static_cast<float>(angularFrequency), phase,
                               headingWeight);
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
  // The heading plus a quarter turn points across the path: heading 0 gives the direction (0, 1),
  // so at phase 0 the shift is the full amplitude along y.
  const float n = rotation + PI_F32 / 2.0f;
  position = position + Vector3(std::cos(n), std::sin(n), 0.0f) * (amplitude * side);
  // At side 1 and weight 0.5 the heading leans by a quarter of pi.
  rotation = lerpAngleShortest(rotation, rotation + side * (PI_F32 / 2.0f), headingWeight);
}

void MoverPathWeave::serializeState(Packet* packet) {
  MoverPath::serializeState(packet);
  packet->doHalfFloat(amplitude);
  float frequency = static_cast<float>(angularFrequency);
  packet->doHalfFloat(frequency);
  // Runs when writing too, so the sender drops to float precision like the reader.
  angularFrequency = frequency;
  packet->doHalfFloat(headingWeight);
  packet->doHalfFloat(phase);
}
