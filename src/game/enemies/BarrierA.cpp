/*
 * Builds the single-sphere barrier kind: construct() only sends the call, and on a peer that
 * call's body reaches local_construct through the virtual operation.
 */
#include "game/enemies/BarrierA.h"

#include "game/enemies/BarrierCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierA, Barrier, makeRegisteredObject<BarrierA>)
BVM_BARRIER_CALLS(BarrierA)

BarrierA::BarrierA() { setKind(15, 4000, 0.0f, 100000, 1.0f, false); }

void BarrierA::construct(BarrierA* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                         float angleOffset) {
  BarrierAConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierA::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  // Values run radius, x, y: one circle reaching 18 units each way from the centre.
  attachSpheres({{18.0f, 0.0f, 0.0f}});
}
