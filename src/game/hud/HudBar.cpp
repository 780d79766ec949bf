/*
 * Draws a bar as its own optional background skin with a second quad, the fill, on top. The fill's
 * quad is a private window onto one texture frame: setProgress narrows it, updateXform ties it to
 * the bar's transform, and render hands it the bar's colour before drawing it.
 */
#include "game/hud/HudBar.h"

#include "engine/core/ErrorManager.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

namespace {
// Keypad codes of the quad's origin: the fill stays anchored at its left or bottom middle.
constexpr int ANCHOR_LEFT = 4;
constexpr int ANCHOR_BOTTOM = 2;
}  // namespace

HudBar::HudBar(Texture* t, int32_t backgroundFrame, int32_t fill_, bool vertical)
    : texture(t), fillFrame(fill_), bVertical(vertical) {
  bSkipVisibility = true;
  fill.bSkipVisibility = true;
  if (!texture || fillFrame < 0 || size_t(fillFrame) >= texture->skins.size())
    OXA_ERROR("HudBar: the texture lacks the fill frame.");
  if (backgroundFrame >= 0) setSkin(texture->skins.at(size_t(backgroundFrame)));
  auto* quad = new Quad();
  quad->pTexture = texture;
  // The fill gets a quad of its own because setProgress rewrites its texture window; the texture's
  // frame stays whole and serves as the reference.
  fill.pSkin = quad;
  fill.bOwnsSkin = true;
  const Quad* frame = fillFrameQuad();
  // Half a frame back from the bar's origin, so the anchored edge stays put while the fill grows.
  if (bVertical) fill.position = Vector3(0.0f, -frame->height / 2, 0.0f);
  else fill.position = Vector3(-frame->width / 2, 0.0f, 0.0f);
  setProgress(0.0f);
}

const Quad* HudBar::fillFrameQuad() const {
  const auto* frame = dynamic_cast<const Quad*>(texture->skins.at(size_t(fillFrame)));
  if (!frame) OXA_ERROR("HudBar: the fill frame is no quad.");
  return frame;
}

void HudBar::setProgress(float p) {
  progress = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  const Quad* frame = fillFrameQuad();
  auto* quad = static_cast<Quad*>(fill.pSkin);
  // The full window is restored before one edge is cut, since the last call left it narrowed. With
  // uLeft 0.25, uRight 0.75 and progress 0.5, uRight becomes 0.5.
  quad->uLeft = frame->uLeft;
  quad->uRight = frame->uRight;
  quad->vTop = frame->vTop;
  quad->vBottom = frame->vBottom;
  if (bVertical) quad->vTop = frame->vBottom + (frame->vTop - frame->vBottom) * progress;  // the lower part
  else quad->uRight = frame->uLeft + (frame->uRight - frame->uLeft) * progress;
  quad->updateSizeFromTexture();
  quad->setAlignment(bVertical ? ANCHOR_BOTTOM : ANCHOR_LEFT);
  updateXform();
}

void HudBar::render() {
  if (bDontRender) return;
  Renderable::render();
  fill.color = color;
  fill.render();
}

void HudBar::updateXform() {
  Renderable::updateXform();
  fill.setPostXform(&xform);
}
