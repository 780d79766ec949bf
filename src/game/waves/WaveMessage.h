#pragma once
// The message class a wave class declares for each remote operation it overrides (its start,
// its script, its stage hook). The controller's stubs send the base's messages, which reach the
// same bodies; these hold the class's places in the registry, so every peer numbers the classes
// alike, and one that arrives all the same runs the body on a target of its wave class only.
#include "engine/core/LogWarning.h"
#include "engine/core/RPC.h"

// In the wave class's source file, after the class: the message Name calling WaveClass::Body.
#define OXA_WAVE_MESSAGE(Name, WaveClass, Body)                                                 \
  class Name : public RPC {                                                                     \
    OXA_DECLARE_CLASS()                                                                         \
    explicit Name(OxaBase* t = nullptr) : RPC(true, true, false, t) {}                          \
    void execute() override {                                                                   \
      if (auto* w = dynamic_cast<WaveClass*>(target))                                           \
        w->Body();                                                                              \
      else                                                                                      \
        logWarning(#Name "::execute", "the target is not a " #WaveClass "; call dropped."); \
    }                                                                                           \
  };                                                                                            \
  OXA_IMPLEMENT_HIDDEN_CLASS(Name, RPC, makeRegisteredMessage<Name>)
