/*
 * Moves a sprite to the context's pointer and picks its frame from a press ramp. The constructor
 * insists on at least one frame, which keeps the frame index in the tick valid.
 */
#include "ui/widgets/MousePointer.h"

#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"

MousePointer::MousePointer() {
  texture = oxa->pResourceManager->get<Texture>("mousePointer");
  OXA_ASSERT(!texture->skins.empty());
  setSkin(texture->skins[0]);
}

void MousePointer::tick(double, double dt) {
  const Context* context = oxa->pCurrentContext;
  const Vector3 p = context ? context->pointerPosition : Vector3();
  position = Vector3(p.x, p.y, 0.0f);
  updateXform();

  const OxaInput* input = oxa->pOxaInput;
  // The button states are already swapped for a left-handed player.
  const bool held = input && ((input->mouseState.rgbButtons[0] | input->mouseState.rgbButtons[1]) & 0x80);
  // A full press or release takes an eighth of a second.
  press = float(press + (held ? 8.0 : -8.0) * dt);
  press = press < 0.0f ? 0.0f : (press > 1.0f ? 1.0f : press);

  const int last = int(texture->skins.size()) - 1;
  // With five frames a press of 0.5 shows frame 2; the last frame appears only at exactly 1.
  Skin* frame = texture->skins[size_t(float(last) * press)];
  if (frame != pSkin) setSkin(frame);

  // Without an input object the pointer stays visible.
  bDontRender = input && !input->bMouseAcquired;
}
