#include "game/movers/MoverProgress.h"

#include "engine/core/InterpolatedValue.h"
#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverProgress, Mover, makeRegisteredObject<MoverProgress>)

void checkEasingStyle(Packet* packet, int32_t style, const char* function) {
  if (packet->bWriting || !packet->ok() || (style >= 0 && style < INTERPOLATION_TYPE_COUNT)) return;
  logWarning(function, "easing style %d refused.", style);
  packet->fail("easing style out of range");
}

class MoverProgressSetSpeedRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverProgressSetSpeedRPC(OxaBase* t = nullptr, float v = 0, bool r = false) : RPC(true, true, false, t), value(v), bRate(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
    p->doBool(bRate);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &value);
    addBoolProperty(c, "", &bRate);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverProgress*>(target)) m->local_setSpeed(value, bRate);
  }
  float value;
  bool bRate;
};

class MoverProgressSetEasingRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverProgressSetEasingRPC(OxaBase* t = nullptr, int32_t s = 0) : RPC(true, true, false, t), style(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(style);
    checkEasingStyle(p, style, "MoverProgressSetEasingRPC::serializeArgs");
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &style); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverProgress*>(target)) m->local_setEasing(style);
  }
  int32_t style;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverProgressSetSpeedRPC, RPC, makeRegisteredMessage<MoverProgressSetSpeedRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(MoverProgressSetEasingRPC, RPC, makeRegisteredMessage<MoverProgressSetEasingRPC>)

void MoverProgress::setSpeed(MoverProgress* mover, float value, bool bValueIsRate) {
  MoverProgressSetSpeedRPC m(mover, value, bValueIsRate);
  RPC::call(m);
}
void MoverProgress::setEasing(MoverProgress* mover, int32_t style) {
  MoverProgressSetEasingRPC m(mover, style);
  RPC::call(m);
}

void MoverProgress::local_setSpeed(float aValue, bool bRate) {
  value = aValue;
  bValueIsRate = bRate;
}
void MoverProgress::local_setEasing(int32_t style) { easingStyle = style; }

void MoverProgress::local_begin(Vector3, float, OxaBase*) { progress = 0.0f; }

void MoverProgress::update(double, double dt) {
  progress = static_cast<float>(rate * dt + progress);
  if (progress >= 1.0f) bFinished = true;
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
  if (!packet->bWriting && !packet->ok()) easingStyle = 0;
}
