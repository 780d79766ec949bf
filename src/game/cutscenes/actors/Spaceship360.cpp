/*
 * Turns the heading into a hull view, mirrored for half of the circle, then places the exhaust and
 * lets the base tick move the follower. Thrust is eased first because the exhaust's length reads
 * it.
 */
#include "game/cutscenes/actors/Spaceship360.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

Spaceship360::Spaceship360() : frames(oxa->pResourceManager->get<Texture>("spaceship360")) {}

Spaceship360::~Spaceship360() = default;

void Spaceship360::tick(double t, double dt) {
  thrust.tick(t, dt);
  heading = wrapAngle(heading);
  // Counted from straight up, so the views run from up over one side to down.
  const float h = heading < PI / 2.0f ? heading + 2.0f * PI : heading;
  const int n = int(frames->skins.size());
  // With 10 frames, heading pi gives i = 4, frame 5 mirrored; heading 0 gives i = 13, frame 4 as
  // drawn.
  const int i = int(std::trunc(mapRange(0.0f, float(2 * n - 2), PI / 2.0f, 5.0f * PI / 2.0f, h)));
  Vector3 s = scale;
  int frame;
  if (i < n) {
    frame = n - 1 - i;
    // Flips the copy, so the ship's own scale stays unmirrored.
    s.x = -s.x;
  } else {
    frame = i + 1 - n;
  }
  frame = std::clamp(frame, 0, n - 1);
  hull.setSkinAndTransform(frames->skins[size_t(frame)], &position, &rotation, &s);
  placeExhaust(rotation.z + heading, 16.0f, t, dt);
  CutsceneShip::tick(t, dt);
}
