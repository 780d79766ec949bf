#pragma once
// The server's hit test of the enemies' shots: the first usable sphere of the players' side
// (in the controller's list order) within radius of the point is hit at every peer's own copy
// of the shot, and the search ends there.
#include "engine/core/Vector3.h"

class Bullet;

// Server code. True when a sphere was hit.
bool hitFirstPlayerSphere(Bullet* shot, Vector3 at, float radius);
