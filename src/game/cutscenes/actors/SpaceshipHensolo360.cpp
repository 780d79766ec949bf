/*
 * Shows the view for the ship's heading from a full-turn set, then places the flame and finishes
 * with the base tick, once thrust and heading are up to date.
 */
#include "game/cutscenes/actors/SpaceshipHensolo360.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"

SpaceshipHensolo360::SpaceshipHensolo360()
    : frames(oxa->pResourceManager->get<Texture>("spaceshipHensolo360")) {
  exhaust.colorizeExhaust(2, 0x00FF8000);
}

SpaceshipHensolo360::~SpaceshipHensolo360() = default;

void SpaceshipHensolo360::tick(double t, double dt) {
  constexpr float PI = std::numbers::pi_v<float>;
  thrust.tick(t, dt);
  heading = wrapAngle(heading);
  // The quarter turn puts frame 0 at heading 3 pi / 2. With 18 frames, heading 0 lands on frame 4.
  const float h = wrapAngle(heading + PI / 2.0f);
  const int n = int(frames->skins.size());
  const int frame = std::min(int(std::trunc(mapRange(0.0f, float(n), 0.0f, 2.0f * PI, h))), n - 1);
  hull.setSkinAndTransform(frames->skins[size_t(frame)], &position, &rotation, &scale);
  placeExhaust(heading, 48.0f, t, dt);
  CutsceneShip::tick(t, dt);
}
