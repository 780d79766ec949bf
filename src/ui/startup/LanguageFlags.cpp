/*
 * Tests the pointer against the flag each tick, sets the highlight's opacity from the result and,
 * on a mouse press over the flag, stores the language in oxa and marks the top screen done.
 */
#include "ui/startup/LanguageFlags.h"

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Skin.h"
#include "ui/UiState.h"
#include "ui/widgets/ContextManager.h"

namespace {
Skin* flagFrame(int32_t frame) {
  return oxa->pResourceManager->get<Skin>(formatString("languageFlags:%d", frame));
}
}  // namespace

LanguageFlags::LanguageFlags(int32_t language_) : language(language_) {
  bHasInvXform = true;  // pointer tests go through the inverse transform
  // Language 3 uses frames 6 and 7.
  setSkin(flagFrame(2 * language));
  highlight = new Renderable();
  highlight->setSkin(flagFrame(2 * language + 1));
  highlight->color = 0x80FFFFFF;
  addChild(highlight);
  updateXform();
}

void LanguageFlags::place(float x, float y, float z) {
  setPosition(x, y, z);
  // The highlight takes the same coordinates, not an offset, so moving the flag by setPosition
  // alone would leave it behind.
  highlight->setPosition(x, y, z);
}

void LanguageFlags::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const Context* context = oxa->pCurrentContext;
  bHovered = context && isPointInside(context->pointerPosition);
  highlight->color = (bHovered ? 0xFF000000u : 0x80000000u) | (highlight->color & 0x00FFFFFFu);
  if (!bHovered || !oxa->pOxaInput || !oxa->pOxaInput->anyMouseButtonPressed()) return;
  oxa->defaultLanguage = language;
  // Without a screen host the choice is still stored, but nothing is closed.
  Context* top = uiState && uiState->pContextManager ? uiState->pContextManager->getTopScreen() : nullptr;
  if (top) top->bDone = true;
}

void LanguageFlags::render() {
  Renderable::render();
  OxaBase::render();
}
