/*
 * Adds a widening circular offset to an eased straight path, both driven by the progress p, and
 * deletes the puff when p passes 1.
 */
#include "game/effects/VentParticle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Skin.h"
#include "game/effects/Ease.h"
#include "game/core/GameResources.h"

VentParticle::VentParticle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate)
    : start(x, y, z), end(start + Vector3(std::cos(angle), std::sin(angle), 0.0f) * distance), rate(rate) {
  color = colour;
  bSkipVisibility = true;
  spin = gameRandomFraction() * 2.0f * std::numbers::pi_v<float>;
  if (Skin* skin = findSkin("particleVent:0"); skin != pSkin) {
    pSkin = skin;
    updateXform();
  }
}

VentParticle::~VentParticle() = default;

void VentParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float p = float(rate * timeInState);
  // Leaving here keeps the scale below from turning negative.
  if (p > 1.0f) {
    bDeleted = true;
    return;
  }
  // Halfway through its life the puff still has 0.75 of its size and circles at radius 10.
  const float s = 1.0f - p * p;
  // Over the whole life this adds 4 radians, about two thirds of a turn, whatever the rate.
  spin += float(dt * 4.0 * rate);
  const Vector3 along(Ease::out(start.x, end.x, p), Ease::out(start.y, end.y, p), Ease::out(start.z, end.z, p));
  position = along + Vector3(std::cos(spin), std::sin(spin), 0.0f) * (20.0f * p);
  scale = Vector3(s, s, 1.0f);
  updateXform();
}
