/*
 * Reveals a picture by cutting the texture window of a quad instead of scaling it, so the visible
 * part is not squeezed. The constructor creates the fill quad and puts it on the left or lower
 * edge of its frame; setProgress then recuts the window, and updateXform carries the bar's
 * transform over to the fill.
 */
#include "ui/widgets/ProgressBar.h"

#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

namespace {
// Keypad codes: the fill stays anchored at the left-centre or the bottom-centre.
constexpr int ANCHOR_LEFT = 4;
constexpr int ANCHOR_BOTTOM = 2;
}  // namespace

ProgressBar::ProgressBar(Texture* t, int32_t backgroundFrame, int32_t fill_, bool vertical)
    : texture(t), fillFrame(fill_), bVertical(vertical) {
  bSkipVisibility = true;
  fill.bSkipVisibility = true;
  // A frame number past the end throws from at().
  if (backgroundFrame >= 0) setSkin(texture->skins.at(size_t(backgroundFrame)));
  Quad* quad = new Quad();
  quad->pTexture = texture;
  fill.pSkin = quad;
  fill.bOwnsSkin = true;
  const Skin* frame = texture->skins.at(size_t(fillFrame));
  if (bVertical) fill.position = Vector3(0.0f, -frame->height / 2, 0.0f);
  else fill.position = Vector3(-frame->width / 2, 0.0f, 0.0f);
  // Needs the quad created above, as it writes through fillQuad.
  setProgress(0.0f);
}

Quad* ProgressBar::fillQuad() const { return static_cast<Quad*>(fill.pSkin); }

void ProgressBar::setProgress(float p) {
  progress = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  const Quad* frame = static_cast<const Quad*>(texture->skins.at(size_t(fillFrame)));
  // Read from the untouched frame each time, so repeated calls do not cut an already cut window.
  const float u0 = frame->uLeft, v0 = frame->vTop, u1 = frame->uRight, v1 = frame->vBottom;
  Quad* quad = fillQuad();
  if (bVertical) {
    quad->uLeft = u0;
    // For a frame from v 0 to 0.5, a progress of 0.25 gives a top of 0.375, the lowest quarter.
    quad->vTop = v1 + (v0 - v1) * progress;  // the lower part of the picture
    quad->uRight = u1;
    quad->vBottom = v1;
  } else {
    quad->uLeft = u0;
    quad->vTop = v0;
    quad->uRight = u0 + (u1 - u0) * progress;
    quad->vBottom = v1;
  }
  quad->updateSizeFromTexture();
  quad->setAlignment(bVertical ? ANCHOR_BOTTOM : ANCHOR_LEFT);
  updateXform();
}

void ProgressBar::render() {
  if (bDontRender) return;
  Renderable::render();
  fill.color = color;
  fill.render();
}

void ProgressBar::updateXform() {
  Renderable::updateXform();
  fill.setPostXform(&xform);
}
