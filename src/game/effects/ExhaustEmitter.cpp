/*
 * The puffs live in a fixed array and are never created or deleted after construction: tick moves,
 * fades and ages each one, and restart recycles it at the nozzle once its age reaches 1. The
 * nozzle settings are read only in restart, so a changed angle, speed or colour shows in new puffs
 * while those in flight keep their course.
 */
#include "game/effects/ExhaustEmitter.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Skin.h"
#include "game/core/GameResources.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

ExhaustEmitter::ExhaustEmitter() {
  Skin* skin = findSkin("particleExhaust:0");
  for (ExhaustPuff& puff : puffs) {
    puff.bSkipVisibility = true;
    puff.setSkin(skin);
    restart(puff);
  }
  // This must follow the restarts, which set the rates but also zero the ages and make the puffs
  // visible.
  for (ExhaustPuff& puff : puffs) {
    puff.bDontRender = true;
    puff.age = gameRandomFraction();
  }
}

ExhaustEmitter::~ExhaustEmitter() = default;

void ExhaustEmitter::restart(ExhaustPuff& puff) {
  const float u = 2.0f * gameRandomFraction() - 1.0f;
  const float offset = width * 0.5f * u;
  puff.age = 0;
  // Puffs at the edge are smaller and shorter-lived: u = 0 gives scale 1 and a life of 0.25 s, u =
  // ±1 gives scale 0.5 and 0.125 s.
  puff.rate = 4.0f + 4.0f * std::fabs(u);
  puff.setScaleXY(0.5f + 0.5f * std::cos(u * PI / 2));
  puff.velocity = Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  puff.position = Vector3(position.x + std::cos(angle + PI / 2) * offset, position.y + std::sin(angle + PI / 2) * offset, 0);
  puff.updateXform();
  puff.color = colour;
  puff.bDontRender = false;
}

void ExhaustEmitter::tick(double, double dt) {
  for (ExhaustPuff& puff : puffs) {
    puff.position = puff.position + puff.velocity * float(dt);
    puff.updateXform();
    // The age is still below 1 here, because older puffs were restarted in the previous tick, so
    // the alpha stays within a byte.
    puff.color = (puff.color & 0x00FFFFFFu) | uint32_t(255.0f - 255.0f * puff.age) << 24;
    puff.age += float(puff.rate * dt);
    if (puff.age >= 1.0f) restart(puff);
  }
}

void ExhaustEmitter::render() {
  for (ExhaustPuff& puff : puffs) puff.render();
}
