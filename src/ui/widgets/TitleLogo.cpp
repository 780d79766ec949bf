/*
 * Animates four parts from one fading sprite. The tick first lets FadingSprite update the logo's
 * colour, then hands its alpha to the base picture and a grown share of it to the upper layer and
 * glows, whose size follows the same curve.
 */
#include "ui/widgets/TitleLogo.h"

#include <algorithm>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"

namespace {
Skin* findSkin(const char* name) { return oxa->pResourceManager->get<Skin>(name); }

void setAlpha(Renderable& r, uint32_t alpha) { r.color = (r.color & 0x00FFFFFFu) | alpha << 24; }

void makeGlow(CircleSprite& glow, uint32_t colour) {
  glow.color = colour;
  glow.rotation.z = PI_F32;
  glow.updateXform();
}
}  // namespace

TitleLogo::TitleLogo()
    : glowRed(findSkin("godcorona1:0"), 0.0f, 1.0), glowOrange(findSkin("godcorona2:0"), 0.0f, 1.0) {
  logoBase.setSkin(findSkin("logo:0"));
  logoTop.setSkin(findSkin("logo:1"));
  makeGlow(glowRed, 0xFFFF0000);
  makeGlow(glowOrange, 0xFFFF8000);
  updateXform();
}

void TitleLogo::tick(double t, double dt) {
  FadingSprite::tick(t, dt);
  const uint32_t a = color >> 24;
  setAlpha(logoBase, a);
  glowRed.tick(t, dt);
  glowOrange.tick(t, dt);
  phase += dt;
  // Held at 0 before its start and at 1 after its end, so the growth runs once and then stays.
  const double x = std::clamp(phase - (delay + 3.0), 0.0, 1.0);
  // Fast at first, then slowing: an x of 0.5 already gives 0.75.
  const double e = 1.0 - (1.0 - x) * (1.0 - x);
  // Scaled by the logo's own alpha, so these parts fade out with it: 0.75 at an alpha of 128 gives
  // 96.
  const uint32_t grown = uint32_t(e * 255.0 * a / 255.0);
  setAlpha(logoTop, grown);
  setAlpha(glowRed, grown);
  setAlpha(glowOrange, grown);
  const float f = float(e);
  // At f = 0 the glows have no size; at 1 the red one is stretched to 3 by 2.
  glowRed.setPostScale(3 * f, 2 * f, f);
  glowOrange.setPostScale(2.4f * f, 1.6f * f, 0.8f * f);
}

void TitleLogo::render() {
  if (delay > 0 || bDontRender) return;
  glowRed.render();
  glowOrange.render();
  logoBase.render();
  logoTop.render();
}

void TitleLogo::updateXform() {
  Renderable::updateXform();
  for (Renderable* part : {static_cast<Renderable*>(&glowRed), static_cast<Renderable*>(&glowOrange), &logoBase, &logoTop})
    part->setPostXform(&xform);
}
