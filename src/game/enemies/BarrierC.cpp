/*
 * Sends the construct call and, where it arrives, sets the block up in two steps: the base takes
 * the link and numbers, then the spheres follow.
 */
#include "game/enemies/BarrierC.h"

#include "game/enemies/BarrierCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierC, Barrier, makeRegisteredObject<BarrierC>)
BVM_BARRIER_CALLS(BarrierC)

BarrierC::BarrierC() { setKind(6, 2000, -0.2f, 15000, 1.0f / 70.0f, true); }

void BarrierC::construct(BarrierC* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                         float angleOffset) {
  BarrierCConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierC::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  // The centre sits 2 units off the row's line in y; it reaches x = 16 while its neighbours start
  // at 10.
  attachSpheres({{16.0f, 0.0f, 2.0f}, {12.0f, -22.0f, 0.0f}, {12.0f, 22.0f, 0.0f}});
}
