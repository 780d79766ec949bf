#include "engine/core/ContextBlender.h"

#include "engine/media/SmoothCamera.h"

OXA_IMPLEMENT_CLASS(ContextBlender, Context, makeRegisteredObject<ContextBlender>)

ContextBlender::ContextBlender() {
  delete camera;
  camera = new SmoothCamera();
}

ContextBlender::~ContextBlender() = default;
