/*
 * Shows the left part of a picture by narrowing the texture window of a private quad. The drawable
 * itself draws nothing but fill, which follows its transform and takes its colour at each render.
 */
#include "game/cutscenes/scenery/CutPicture.h"

#include <algorithm>

#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

namespace {
// Keypad code of the left-centre anchor: the cut keeps the left edge where it was.
constexpr int ANCHOR_LEFT = 4;
}  // namespace

CutPicture::CutPicture(Texture* t, int frame_) : pictures(t), frame(std::clamp(frame_, 0, int(t->skins.size()) - 1)) {
  bSkipVisibility = true;
  fill.bSkipVisibility = true;
  // A quad of its own, because setProgress rewrites its coordinates and the set's frame must stay
  // whole.
  auto* quad = new Quad();
  quad->pTexture = pictures;
  fill.pSkin = quad;
  fill.bOwnsSkin = true;
  fill.position = Vector3(-pictures->skins[size_t(frame)]->width / 2, 0, 0);
  setProgress(0.0f);
}

CutPicture::~CutPicture() = default;

void CutPicture::setProgress(float p) {
  progress = std::clamp(p, 0.0f, 1.0f);
  const auto* source = static_cast<const Quad*>(pictures->skins[size_t(frame)]);
  auto* quad = static_cast<Quad*>(fill.pSkin);
  quad->uLeft = source->uLeft;
  quad->vTop = source->vTop;
  // A source running from 0.2 to 0.6 at progress 0.5 is cut at 0.4. The size is then taken again
  // from the narrower window.
  quad->uRight = source->uLeft + (source->uRight - source->uLeft) * progress;
  quad->vBottom = source->vBottom;
  quad->updateSizeFromTexture();
  quad->setAlignment(ANCHOR_LEFT);
  updateXform();
}

void CutPicture::render() {
  if (bDontRender || progress <= 0.0f) return;
  fill.color = color;
  fill.render();
}

void CutPicture::updateXform() {
  Renderable::updateXform();
  fill.setPostXform(&xform);
}
