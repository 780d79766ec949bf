#include "engine/core/Context.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/media/Camera.h"
#include "engine/media/OxaGraphics.h"

OXA_IMPLEMENT_CLASS(Context, OxaBase, makeRegisteredObject<Context>)

Context::Context() : camera(new Camera()) {}

Context::~Context() { delete camera; }

void Context::attachTo(Context* screen, OxaBase* parent) {
  screen->bDone = false;
  if (screen->owner) BasicLink::remove(screen, screen->owner);
  BasicLink::append(screen, parent);
}

void Context::tick(double, double) {
  if (background) background->tick(time, dt);
  Context* outer = oxa ? oxa->pCurrentContext : nullptr;
  if (oxa) oxa->pCurrentContext = this;
  double f = oxa ? oxa->getFrameDelta() : 0.0;
  double maxFrame = oxa ? oxa->maxFrameDuration : 0.1;
  if (f > maxFrame) f = maxFrame;  // before the time scale
  dt = f * timescale;
  time += dt;
  if (duration != 0.0 && time > duration) bDone = true;
  if (camera) {
    camera->tick(time, dt);
    previousPointerPosition = pointerPosition;
    Vector3 mouse = oxa && oxa->pOxaInput ? oxa->pOxaInput->mousePosition : Vector3();
    pointerPosition = camera->screenToWorld(mouse.x, mouse.y, 0.0f);
    pointerDelta = pointerPosition - previousPointerPosition;
  }
  tickContents(time, dt);
  if (camera) camera->lateTick(time, dt);
  if (oxa) oxa->pCurrentContext = outer;
  if (foreground) foreground->tick(time, dt);
}

void Context::render() {
  if (background) background->render();
  Context* outer = oxa ? oxa->pCurrentContext : nullptr;
  if (oxa) oxa->pCurrentContext = this;
  IDirect3DDevice8* device = oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->dxDevice : nullptr;
  if (device && clearColor != 0) device->Clear(0, nullptr, D3DCLEAR_TARGET, clearColor, 1.0f, 0);
  D3DMATRIX savedView{};
  if (device) device->GetTransform(D3DTS_VIEW, &savedView);
  if (camera) camera->render();
  renderContents();
  if (device) device->SetTransform(D3DTS_VIEW, &savedView);
  if (oxa) oxa->pCurrentContext = outer;
  if (foreground) foreground->render();
}
