/*
 * Gives this kind its construct call and spheres; from a base of 2000, planet 10 and a factor of
 * 0.25 leave (2000 + 1000) x 0.25 = 750 hit points.
 */
#include "game/enemies/BarrierF.h"

#include "game/enemies/BarrierCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierF, Barrier, makeRegisteredObject<BarrierF>)
BVM_BARRIER_CALLS(BarrierF)

BarrierF::BarrierF() { setKind(12, 2000, -0.2f, 12000, 0.02f, true); }

void BarrierF::construct(BarrierF* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                         float angleOffset) {
  BarrierFConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierF::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  // Radii of 20 and 16 at 22 apart overlap deeply, and the outer edges at 38 make the row 76 units
  // wide before scaling.
  attachSpheres({{20.0f, 0.0f, 0.0f}, {16.0f, -22.0f, 0.0f}, {16.0f, 22.0f, 0.0f}});
}
