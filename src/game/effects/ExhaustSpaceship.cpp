/*
 * Thrust enters through setLength, which stores the flame's base scales and the particles' flight
 * distance; tick then applies the flicker to those scales and, at high detail, moves the
 * particles. A particle's path is fixed in respawnParticle from the exhaust's position, rotation
 * and length at that moment, so later changes reach it only at its next restart. Phase is the
 * shared measure of a flight: it drives position, fading and restart.
 */
#include "game/effects/ExhaustSpaceship.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/app/GameState.h"
#include "game/core/GameResources.h"

namespace {
constexpr float PI = 3.14159265358979323846f;

float randomUnit() { return static_cast<float>(gameRandom()) / 65536.0f; }
}  // namespace

// With no game state yet, detail counts as low.
bool detailIsHigh() { return gameState && gameState->settings.detail >= 1; }

ExhaustSpaceship::ExhaustSpaceship() : particles(new ExhaustParticle[10]) {
  bSkipVisibility = true;
  Skin* dot = findSkin("particleExhaust:0");
  for (int i = 0; i < particleCount; ++i) {
    ExhaustParticle& p = particles[i];
    p.bSkipVisibility = true;
    p.setSkin(dot);
    p.phase = randomUnit();
    respawnParticle(&p);
  }
  // The order matters: setLength divides by the height of the skin set here, and
  // randomizeParticles comes last because respawnParticle has made every particle visible.
  colorizeExhaust(0, 0xFFFFFFFF);
  setLength(16.0f, 1.0f);
  randomizeParticles();
}

ExhaustSpaceship::~ExhaustSpaceship() = default;

void ExhaustSpaceship::colorizeExhaust(int colorIndex, uint32_t colour) {
  if (!(colorIndex < COLOR_SCHEMES)) ::fatalAssertion("colorIndex<4", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // Without a resource manager the flame gets no new skin and the particles keep their colours.
  if (!oxa || !oxa->pResourceManager) return;
  auto* flames = findFrames("exhaustSpaceship");
  OXA_ASSERT(colorIndex >= 0 && colorIndex < static_cast<int>(flames->skins.size()));
  setSkin(flames->skins[static_cast<size_t>(colorIndex)]);
  const uint32_t tint = lerpColor(colour, 0xFFFFFFFF, 0.25f);
  for (int i = 0; i < particleCount; ++i) particles[i].color = tint;
}

// Thrust above 1 lengthens the flame, while thrust below 1 only narrows it: length 16 gives 24 at
// thrust 1.5 but stays 16 at 0.5, with widths of 1.5 and 0.5. Call this again after switching to a
// skin of another height, since lengthScale depends on it.
void ExhaustSpaceship::setLength(float length, float newThrust) {
  thrust = newThrust;
  flameLength = newThrust > 1.0f ? length * newThrust : length;
  widthScale = newThrust;
  const float skinHeight = pSkin && pSkin->height > 0.0f ? pSkin->height : 1.0f;
  lengthScale = flameLength / skinHeight;
  particleDistance = 100.0f * newThrust;
}

void ExhaustSpaceship::randomizeParticles() {
  for (int i = 0; i < particleCount; ++i) {
    particles[i].bDontRender = true;
    particles[i].phase = randomUnit();
  }
}

// The flicker grows with thrust, 0.125 at thrust 1, and stops growing at 0.25 from thrust 2 on.
float ExhaustSpaceship::flickerAmplitude() const { return std::fmin(0.25f, thrust * 0.125f); }

void ExhaustSpaceship::respawnParticle(ExhaustParticle* p) {
  const float u = 2.0f * randomUnit() - 1.0f;
  // Keeping the remainder, 1.03 becoming 0.03, carries the overshoot into the next flight, so the
  // restarts keep their spacing.
  p->phase = std::fmod(p->phase, 1.0f);
  p->particleRate = 1.3f;
  p->setScaleXY((std::cos(u * PI / 2.0f) + 1.0f) / 4.0f);
  // The angle fans from -π/16 to π/16 with u, and the sideways offset has the same sign, so
  // particles spread outwards and do not cross the axis.
  const float a = ((u + 1.0f) / 2.0f) * PI / 8.0f - PI / 16.0f;
  const float h = rotation.z + PI + a;
  const float side = u * flameLength / 4.0f;
  p->start = position + Vector3(std::cos(h + PI / 2.0f), std::sin(h + PI / 2.0f), 0.0f) * side;
  p->end = p->start + Vector3(std::cos(h), std::sin(h), 0.0f) * particleDistance;
  // Full alpha on the axis falls to 32 at the edges, where |u| = 1.
  p->alphaMax = static_cast<uint8_t>(255.0f - 223.0f * std::fabs(u));
  p->bDontRender = false;
}

void ExhaustSpaceship::tick(double t, double dt) {
  const float w = static_cast<float>(std::sin(64.0 * t)) * flickerAmplitude();
  // Width and length flicker against each other: at w = 0.125 the flame is 12.5% wider and about
  // 3% shorter.
  scale = Vector3(widthScale * (1.0f + w), lengthScale / (1.0f + w / 4.0f), 1.0f);
  updateXform();
  // If detail is low from the start, the particles stay hidden, since only respawnParticle shows
  // them.
  if (detailIsHigh()) {
    for (int i = 0; i < particleCount; ++i) {
      ExhaustParticle& p = particles[i];
      p.phase = static_cast<float>(p.phase + p.particleRate * dt);
      // Restarting before the position is computed places the particle on its new path in this
      // same tick.
      if (p.phase >= 1.0f) respawnParticle(&p);
      p.position = p.start + (p.end - p.start) * p.phase;
      p.updateXform();
      const auto alpha = static_cast<uint32_t>(p.alphaMax * (1.0f - p.phase));
      // Only the alpha byte is replaced, so the tint from colorizeExhaust lasts through every
      // restart.
      p.color = (p.color & 0x00FFFFFFu) | (alpha << 24);
    }
  }
  OxaBase::tick(t, dt);
}

void ExhaustSpaceship::render() {
  Renderable::render();
  for (int i = 0; i < particleCount; ++i) particles[i].render();
}
