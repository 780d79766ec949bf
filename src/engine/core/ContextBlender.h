#pragma once
// A context used as a layer and for transitions: the same as any context, seen through a
// smooth camera.
#include "engine/core/Context.h"

class ContextBlender : public Context {
  OXA_DECLARE_CLASS()
  ContextBlender();
  ~ContextBlender() override;
};
