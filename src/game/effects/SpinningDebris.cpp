#include "game/effects/SpinningDebris.h"

#include <numbers>

#include "engine/core/GameRandom.h"

SpinningDebris::SpinningDebris(Skin* skin, float x, float y, float z, float vx, float vy, float vz)
    : velocity(vx, vy, vz) {
  const float sign = (gameRandom() & 1) ? 1.0f : -1.0f;
  constexpr float pi = std::numbers::pi_v<float>;
  spin = sign * (pi / 4.0f + 3.75f * pi * gameRandomFraction());
  if (skin != pSkin) {
    pSkin = skin;
    updateXform();
  }
  position = Vector3(x, y, z);
  updateXform();
  color = 0xFFCCCCCC;
}

SpinningDebris::~SpinningDebris() = default;

void SpinningDebris::tick(double, double dt) {
  velocity.y -= float(256.0 * dt);
  position = position + velocity * float(dt);
  rotation.z += float(spin * dt);
  updateXform();
  // bVisible is the verdict of the last draw: a piece that has left the view never returns.
  if (!bVisible) bDeleted = true;
}
