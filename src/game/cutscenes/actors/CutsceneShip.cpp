/*
 * Does the work cutscene ships share. A derived tick sets the hull view and calls placeExhaust,
 * then ends with the tick here, which brings the follower along.
 */
#include "game/cutscenes/actors/CutsceneShip.h"

#include <cmath>

CutsceneShip::CutsceneShip() { thrust.setValue(1.0f); }

CutsceneShip::~CutsceneShip() = default;

void CutsceneShip::tick(double, double) {
  auto* carried = dynamic_cast<Renderable*>(follower.get());
  if (!carried) return;
  // Truncation runs towards zero: a ship at x -3.7 with offset 10 puts the follower at 7. Depth
  // keeps its fraction.
  carried->position = Vector3(std::trunc(position.x) + followerOffset.x, std::trunc(position.y) + followerOffset.y,
                              position.z + followerOffset.z);
  carried->updateXform();
}

void CutsceneShip::render() {
  exhaust.render();
  hull.render();
}

void CutsceneShip::placeExhaust(float roll, float length, double t, double dt) {
  // The unmirrored y scale: a mirrored view does not mirror the flame.
  const float k = -16.0f * scale.y;
  // With y scale 0.5 and heading 0, k is -8 and the flame sits 8 units to the left.
  exhaust.position = position + Vector3(k * std::cos(heading), k * 0.75f * std::sin(heading), 0.0f);
  exhaust.rotation = Vector3(0.0f, 0.0f, roll);
  exhaust.updateXform();
  exhaust.setLength(length * scale.y, scale.y * thrust.value);
  exhaust.tick(t, dt);
}
