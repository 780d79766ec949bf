/*
 * Gives this kind its construct call and spheres; from a base of 1000, planet 2 and a factor of
 * 0.5 leave (1000 + 200) x 0.5 = 600 hit points.
 */
#include "game/enemies/BarrierD.h"

#include "game/enemies/BarrierCalls.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierD, Barrier, makeRegisteredObject<BarrierD>)
BVM_BARRIER_CALLS(BarrierD)

BarrierD::BarrierD() { setKind(3, 1000, -0.1f, 12000, 1.0f / 80.0f, true); }

void BarrierD::construct(BarrierD* barrier, GameObject* linked, float hpScale, float scale, float arcAngle,
                         float angleOffset) {
  BarrierDConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierD::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                               float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  // The outer spheres reach 22 + 12 = 34, so the row spans 68 units before any scale or bend.
  attachSpheres({{16.0f, 0.0f, 2.0f}, {12.0f, -22.0f, 0.0f}, {12.0f, 22.0f, 0.0f}});
}
