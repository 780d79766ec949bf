/*
 * Builds a three-sphere kind: construct() sends the arguments on, and the received call runs
 * local_construct, which hands them to the base before adding spheres.
 */
#include "game/enemies/BarrierB.h"

#include "game/enemies/BarrierCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierB, Barrier, makeRegisteredObject<BarrierB>)
BVM_BARRIER_CALLS(BarrierB)

BarrierB::BarrierB() { setKind(9, 1000, -0.1f, 10000, 1.0f / 60.0f, true); }

void BarrierB::construct(BarrierB* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                         float angleOffset) {
  BarrierBConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierB::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  // The centre reaches x = 12 and each side starts at 22 - 12 = 10, so the row has no gap.
  attachSpheres({{12.0f, 0.0f, 0.0f}, {12.0f, -22.0f, 0.0f}, {12.0f, 22.0f, 0.0f}});
}
