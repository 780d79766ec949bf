/*
 * Builds a textured ring and a text label as its child, then turns and fades the ring until its
 * time is over. The label is given the same duration and half-second fades but runs them by
 * itself, while tick() works out the ring's alpha from elapsed.
 */
#include "game/effects/WarningStrip.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Quad.h"
#include "engine/media/SpriteDrawable.h"
#include "game/app/GameState.h"
#include "game/quads/RingQuad.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

WarningStrip::WarningStrip(float x, float y, float z, float radius, uint32_t colour, const std::string& text) {
  bOwnsSkin = true;
  // Without a game state the ring gets the finer 64 segments.
  const bool bLowDetail = gameState && gameState->settings.detail == 0;
  auto* ring = new RingQuad(bLowDetail ? 32 : 64);
  // The texture repeats about once per 256 units of circumference, rounded down to a quarter.
  const float repeat = std::trunc(2 * std::numbers::pi_v<float> * radius / 256 * 4) * 0.25f;
  const auto* band = oxa->pResourceManager->get<Quad>("warningStrip:0");
  // For radius 100 the repeat is 2.25: 628.3 / 256 is 2.45, which makes 9.8 quarters, cut to 9.
  ring->setSkin(*band, repeat);
  // The band is centred on the given radius, half its height to either side.
  ring->setRadii(radius + band->height / 2, radius - band->height / 2);
  pSkin = ring;
  position = Vector3(x, y, z);
  updateXform();
  color = colour;
  auto* label = new SpriteDrawable(x, y, z, text, gameState ? gameState->pFontSmallOutline : nullptr, 0xFFFFFFFF);
  label->layoutFlags |= 0x10;
  label->bShadow = false;
  label->color = colour;
  // The label takes its copy now, so a later change to the strip's duration would not reach it.
  label->duration = duration;
  label->fadeIn = label->fadeOut = 0.5;
  addChild(label);
}

WarningStrip::~WarningStrip() = default;

WarningStrip* WarningStrip::makeSafeZone(float x, float y, float z, float radius) {
  return new WarningStrip(x, y, z, radius, 0xFF00FF00, oxa->pLanguage->getText(tid::SAFEZONE));
}

WarningStrip* WarningStrip::makeDangerZone(float x, float y, float z, float radius) {
  return new WarningStrip(x, y, z, radius, 0xFFFF4000, oxa->pLanguage->getText(tid::DANGERZONE));
}

void WarningStrip::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  rotation.z += float(dt * 0.125);
  updateXform();
  const float e = float(elapsed), d = float(duration);
  float alpha = 255;
  // The alpha climbs from 0 to 255 in the first half second and falls back in the last: at 0.25 s
  // and at 2.75 s of 3 it is 127.
  if (elapsed < 0.5) {
    alpha = mapRange(0, 255, 0, 0.5f, e);
  } else if (duration - elapsed < 0.5) {
    alpha = mapRange(255, 0, d - 0.5f, d, e);
  }
  color = (color & 0x00FFFFFFu) | uint32_t(alpha) << 24;
  // Time advances after the fade is worked out, so the alpha is taken at a moment not yet past the
  // duration; beyond it the value would be negative and not fit the unsigned cast.
  elapsed += dt;
  if (elapsed > duration) bDeleted = true;
}

void WarningStrip::render() {
  Renderable::render();
  OxaBase::render();
}
