/*
 * Runs a portal through its three states: the state and the time in it set the size and whether
 * streaks are added, and the streaks live as children. The base tick then advances that time and
 * the streaks, and last comes the turn of the face.
 */
#include "game/cutscenes/scenery/Portal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Context.h"
#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/Skin.h"
#include "game/effects/EnergyParticle.h"

Portal::Portal(float x, float y, float z, float aSize, uint32_t colour, bool flipped)
    : centre(x, y, z), size(aSize), bFlipped(flipped) {
  color = colour;
  setSkin(oxa->pResourceManager->get<Skin>("portal:0"));
  setPosition(x, y, z);
}

Portal::~Portal() = default;

void Portal::tick(double t, double dt) {
  const float T = float(timeInState);
  const int children = BasicLink::count(this);
  if (state == OPENING) {
    const float root = 2.0f * T + 1.0f;
    // The number wanted grows as a square: 1 at once, 9 after one second, 25 after two.
    const int wanted = std::min(MAX_PARTICLES, int(std::trunc(root * root)));
    if (children < wanted) spawnParticle();
    setScaleXY(size * std::min(T / 2.0f, 1.0f));
  } else if (state == CLOSING) {
    // No streaks are added while closing; those already there are still ticked below.
    setScaleXY(size * std::max(1.0f - T / 2.0f, 0.0f));
  } else if (state == OPEN) {
    if (children < MAX_PARTICLES) spawnParticle();
    setScaleXY(size);
  }
  OxaBase::tick(t, dt);
  // The face turns with the portal's place across the view of the context that runs it.
  constexpr float quarter = std::numbers::pi_v<float> / 4.0f;
  float yaw = 0.0f;
  // Used unchecked, so a portal must stand under a context when it is ticked.
  Context* context = findContext();
  if (context->camera) {
    const float e = context->camera->position.z, c = context->camera->target.x;
    // With the camera at distance 600 looking at x 0, a portal at x 300 gets a yaw of -pi/8.
    yaw = mapRange(-quarter, quarter, c + e, c - e, position.x);
  }
  // The spin follows the screen's clock, so a change of state does not make it jump.
  rotation = Vector3(0.0f, yaw + (bFlipped ? -quarter : quarter), float(-t));
  updateXform();
}

void Portal::render() {
  OxaBase::render();
  Renderable::render();
}

void Portal::openAtOnce() {
  state = stateGoto = OPEN;
  timeInState = 0;
  stateLeft = 0;
  // Called by hand because the state is set directly here.
  onStateChange();
}

void Portal::spawnParticle() {
  const float r1 = gameRandomFraction();
  const float r2 = gameRandomFraction();
  auto* p = new EnergyParticle(oxa->pResourceManager->get<Skin>("energyPull:0"), centre.x, centre.y, centre.z,
                               (25.0f + 125.0f * r2) * size, r1 * 2.0f * std::numbers::pi_v<float>);
  p->color = 0x80000000u;
  BasicLink::append(p, this);
}
