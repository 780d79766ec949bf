/*
 * Shows a laser shot as a textured bar with a flare at each end, which fades and removes itself.
 * The constructor fixes the geometry for good; after that tick scrolls the texture, flickers the
 * flares and lowers the alpha, all by the time in state. Level picks the texture frame and,
 * through scrollRate, the scroll speed and flare size.
 */
#include "game/beams/LaserBeamVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"

namespace {

Renderable* flareAt(float x, float y, float z) {
  auto* flare = new Renderable();
  flare->pSkin = oxa->pResourceManager->get<Skin>("flareSmall:2");
  flare->position = Vector3(x, y, z);
  flare->updateXform();
  return flare;
}

}  // namespace

LaserBeamVisual::LaserBeamVisual(float x, float y, float z, float length, float angle, int level)
    : scrollRate(static_cast<float>(level + 1) * 0.5f) {
  position = Vector3(x, y, z);
  updateXform();
  bOwnsSkin = true;
  auto* frames = oxa->pResourceManager->get<Texture>("laser");
  OXA_ASSERT(level >= 0 && static_cast<size_t>(level) < frames->skins.size());
  auto* frame = static_cast<Quad*>(frames->skins[static_cast<size_t>(level)]);
  // The bar is a new quad that borrows the frame's texture, so it can be sized and scrolled and
  // owned here without touching the shared frame.
  auto* bar = new Quad();
  bar->pTexture = frame->pTexture;
  bar->bTexelMapped = true;
  // A random phase along the texture, and the frame's rows across the bar.
  const float w = frame->width;
  bar->texelOffset = Vector3(-w / 2 + w * gameRandomFraction(),
                             -static_cast<float>((frame->textureRect.top + frame->textureRect.bottom) / 2), 0);
  bar->setSize(length, frame->height);
  bar->setAlignment(4);
  setSkin(bar);
  rotation = Vector3(0, 0, angle);
  updateXform();
  startFlare = flareAt(x, y, z);
  addChild(startFlare);
  // The flares are children but are given the same coordinates as the beam, not offsets from it.
  endFlare = flareAt(x + length * std::cos(angle), y + length * std::sin(angle), z);
  addChild(endFlare);
}

LaserBeamVisual::~LaserBeamVisual() = default;

uint32_t LaserBeamVisual::alphaAt(double age) {
  // The fade is slow at first: half the lifetime leaves 191 of 255, the full lifetime 0. The clamp
  // keeps the result from going below zero before the unsigned conversion.
  const double c = std::clamp(age / LIFETIME, 0.0, 1.0);
  return static_cast<uint32_t>(255.0 - 255.0 * c * c);
}

void LaserBeamVisual::tick(double t, double dt) {
  VertexBuffer& vb = pSkin->vertexBuffer;
  // Level 0 has a scrollRate of 0.5, which moves u by 0.25 a second.
  for (int i = 0; i < vb.vertices; ++i) vb.pVertices[i].u -= static_cast<float>(dt) * 0.5f * scrollRate;
  vb.update();
  const auto age = static_cast<float>(timeInState);
  const float r = gameRandomFraction();
  // At level 0 the start flare begins at 1.3 and the end flare at 1.0, both heading for zero at
  // 0.2 s, with a random factor of 0.75 to 1.25 each frame.
  startFlare->setScaleXY(mapRange(scrollRate + 0.8f, 0.0f, 0.0f, 0.2f, age) * (0.75f + 0.5f * r));
  const float r2 = gameRandomFraction();
  endFlare->setScaleXY(mapRange(2.0f * scrollRate, 0.0f, 0.0f, 0.2f, age) * (0.75f + 0.5f * r2));
  const uint32_t alpha = alphaAt(timeInState);
  color = (color & 0x00FFFFFFu) | (alpha << 24);
  // The beam goes once alpha truncates to 0, when there is nothing left to see of it.
  if (alpha == 0) bDeleted = true;
  OxaBase::tick(t, dt);
}

void LaserBeamVisual::render() {
  Renderable::render();
  OxaBase::render();
}
