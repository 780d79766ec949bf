#pragma once
// The generated data set loaded and handed over to the start-up screens, driven frame by frame
// with input events as a player would give them.
#include <vector>

#include "../../platform/SdlEvents.h"
#include "CatalogueFixture.h"
#include "engine/media/Camera.h"

class StartupRunFixture : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    engine->pOxaInput->initMouseArea();
    loadAll(0);
    manager = global->pContextManager;
  }
  // One engine frame: input, the front screen's tick, then every screen drawn.
  void frame(double seconds = 0.0625) {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += seconds;
    ++engine->frameCount;
    engine->pOxaInput->poll();
    manager->tickRoot(0.0, 0.0);
    gfx->dxDevice->BeginScene();
    manager->renderRoot();
    gfx->dxDevice->EndScene();
  }
  std::vector<Context*> screens() const {
    std::vector<Context*> out;
    for (BasicLink* l = manager->firstChild; l; l = l->next) out.push_back(static_cast<Context*>(l));
    return out;
  }
  // The pointer onto a point of a screen's world.
  void pointAt(Context* screen, Vector3 at) {
    const Vector3 p = screen->camera->worldToScreen(at.x, at.y, 0.0f);
    engine->pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  // A press of the left button on a point of a screen's world, then the release.
  void clickAt(Context* screen, Vector3 at) {
    pointAt(screen, at);
    frame();
    sdlevents::button(SDL_BUTTON_LEFT, true);
    frame();
    sdlevents::button(SDL_BUTTON_LEFT, false);
    frame();
  }
  void press(SDL_Scancode key) {
    sdlevents::key(key, true);
    frame();
    sdlevents::key(key, false);
    frame();
  }
  ContextManager* manager = nullptr;
};
