/*
 * Gives this kind its construct call and spheres; from a base of 500, planet 3 and a factor of
 * 1.25 make (500 + 300) x 1.25 = 1000 hit points.
 */
#include "game/enemies/BarrierE.h"

#include "game/enemies/BarrierCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierE, Barrier, makeRegisteredObject<BarrierE>)
BVM_BARRIER_CALLS(BarrierE)

BarrierE::BarrierE() { setKind(0, 500, 0.0f, 10000, 1.0f / 90.0f, true); }

void BarrierE::construct(BarrierE* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                         float angleOffset) {
  BarrierEConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierE::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  // Neighbours overlap slightly: their centres lie about 22.1 apart, less than the two radii
  // together, 24.
  attachSpheres({{12.0f, 0.0f, 2.0f}, {12.0f, -22.0f, 0.0f}, {12.0f, 22.0f, 0.0f}});
}
