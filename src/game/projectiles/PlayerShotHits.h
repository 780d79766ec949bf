#pragma once
// The server's hit test of the players' round shots: the first usable sphere of the enemies'
// side (in the controller's list order) that overlaps the shot, a point with a radius, is hit
// at every peer's own copy of the shot, and the search ends there. Only where the shot is now:
// a sphere it passed between two frames without touching at either is not hit.
#include "engine/core/Vector3.h"

class Bullet;

// Server code. True when a sphere was hit.
bool hitFirstEnemySphere(Bullet* shot, Vector3 at, float radius);
