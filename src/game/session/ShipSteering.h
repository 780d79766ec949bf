#pragma once
// The arithmetic of a player's ship that every peer must do alike: keeping the ship inside
// its movement bounds, which way the view faces, how the hull banks and how long the exhaust
// burns. Pure functions of their arguments, so the ship's tick reads as its steps.
#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"

namespace ShipSteering {

// x between left and right, y between bottom and top (top is the larger y). Left wins over
// right and bottom over top when the bounds are empty, as the ship's rule does.
Vector3 clampToBounds(Vector3 p, const EdgeRect& bounds);

// 1 for a view angle in [pi/4, 3pi/4), 2 in [3pi/4, 5pi/4), 3 in [5pi/4, 7pi/4), else 0.
int viewQuadrant(float angle);

// The part of a step that goes sideways on the screen, positive to the right of the view.
float lateralComponent(int quadrant, const Vector3& step);

// The bank after dt: 4 per second toward the side moved to, back to level without crossing
// it when the ship holds its line, always within [-1, 1].
float bankAfter(float tilt, float lateral, double dt);

// The exhaust's thrust: base s, raised by sideways movement and by movement along the view,
// lowered by movement against it; velocity x and y are in [-1, 1].
float thrustFor(int quadrant, float s, const Vector3& velocity);

// The heat allowance in millionths after dt of cooling, at most 1.0, truncated.
int32_t cooledHeat(int32_t heat, int32_t coolingRate, double dt);

}  // namespace ShipSteering
