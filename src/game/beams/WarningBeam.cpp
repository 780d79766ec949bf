/*
 * Owns a WarningBeamQuad as its skin, forwards ticks to it and marks itself deleted when isOver
 * says so.
 */
#include "game/beams/WarningBeam.h"

#include "game/beams/WarningBeamQuad.h"

WarningBeam::WarningBeam(Quad* source, float scrollSpeed) {
  auto* quad = new WarningBeamQuad();
  quad->attachSource(source);
  quad->scrollSpeed = scrollSpeed;
  pSkin = quad;
  bOwnsSkin = true;
}

WarningBeam::~WarningBeam() = default;

WarningBeamQuad* WarningBeam::getQuad() const { return static_cast<WarningBeamQuad*>(pSkin); }

bool WarningBeam::isOver(const ObjectRef& target, bool bRemoveWithTarget, double& lifetime, double dt) {
  bool bOver = bRemoveWithTarget && !target.get();
  if (lifetime > 0) {
    lifetime -= dt;
    // Expiry is reported once: 0.05 less 0.1 leaves -0.05, which the next call takes for no
    // lifetime.
    if (lifetime <= 0) bOver = true;
  }
  return bOver;
}

void WarningBeam::tick(double t, double dt) {
  getQuad()->tick(t, dt);
  if (isOver(target, bRemoveWithTarget, lifetime, dt)) bDeleted = true;
}
