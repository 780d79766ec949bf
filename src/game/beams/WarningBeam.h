#pragma once
// The line drawn where a beam is about to fire: a bar whose texture slides along it, removed
// when its lifetime runs out (0: until its creator removes it) or, with bRemoveWithTarget, once
// the object it belongs to is gone. Local.
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"

class Quad;
class WarningBeamQuad;

class WarningBeam : public Renderable {
 public:
  WarningBeam(Quad* source, float scrollSpeed);
  ~WarningBeam() override;

  void tick(double t, double dt) override;

  WarningBeamQuad* getQuad() const;
  // The removal rule of warning beams and wedges: true once the target is gone (when that
  // counts) or the lifetime, if any, has run out; counts the lifetime down by dt.
  static bool isOver(const ObjectRef& target, bool bRemoveWithTarget, double& lifetime, double dt);

  double lifetime = 0.0;
  ObjectRef target;
  bool bRemoveWithTarget = false;
};
