/*
 * Advances a progress value by rate on each update, clamps it and flags the end. It stores a speed
 * but does not derive rate from it: a derived kind does that in its own local_begin, as MoverPath
 * does. checkEasingStyle fails a packet whose style is out of range, because easedProgress passes
 * the style on unchecked.
 */
#include "game/movers/MoverProgress.h"

#include "engine/core/InterpolatedValue.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverProgress, Mover, makeRegisteredObject<MoverProgress>)

void checkEasingStyle(Packet* packet, int32_t style, const char* function) {
  // Only a reader checks, and only while the packet is still good, so an earlier failure is not
  // reported again.
  if (packet->bWriting || !packet->ok() || (style >= 0 && style < INTERPOLATION_TYPE_COUNT)) return;
  logWarning(function, "easing style %d refused.", style);
  packet->fail("easing style out of range");
}

OXA_REMOTE_CALL(MoverProgressSetSpeedRPC, &MoverProgress::local_setSpeed, CallKind::Replicated,
                arg::SharedHalf<"speed">, arg::Bool<"speed is a rate">)
OXA_REMOTE_CALL(MoverProgressSetEasingRPC, &MoverProgress::local_setEasing, CallKind::Replicated,
                arg::Int<"easing style", 0, INTERPOLATION_TYPE_COUNT - 1>)

void MoverProgress::setSpeed(MoverProgress* mover, float value, bool bValueIsRate) {
  MoverProgressSetSpeedRPC::send(mover, value, bValueIsRate);
}
void MoverProgress::setEasing(MoverProgress* mover, int32_t style) { MoverProgressSetEasingRPC::send(mover, style); }

void MoverProgress::local_setSpeed(float aValue, bool bRate) {
  value = aValue;
  bValueIsRate = bRate;
}
void MoverProgress::local_setEasing(int32_t style) { easingStyle = style; }

void MoverProgress::local_begin(Vector3, float, OxaBase*) { progress = 0.0f; }

void MoverProgress::update(double, double dt) {
  progress = static_cast<float>(rate * dt + progress);
  if (progress >= 1.0f) bFinished = true;
  // With rate 0.25, dt 0.5 and progress 0.9 the sum 1.025 finishes the mover and is cut to 1; a
  // negative rate stops at 0 and does not finish.
  progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
}

float MoverProgress::easedProgress() const { return InterpolatedValue::interpolate(easingStyle, 0.0f, 1.0f, progress); }

void MoverProgress::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  packet->doBool(bValueIsRate);
  packet->doHalfFloat(value);
  packet->doHalfFloat(rate);
  packet->doHalfFloat(progress);
  packet->doInt(easingStyle);
  checkEasingStyle(packet, easingStyle, "MoverProgress::serializeState");
  // A read that failed for another reason also falls back to 0, a style within the range.
  if (!packet->bWriting && !packet->ok()) easingStyle = 0;
}
