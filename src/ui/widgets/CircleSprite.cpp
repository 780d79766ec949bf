/*
 * Wraps the given picture in its own CircleMesh; the wobble is computed from absolute time, while
 * the spin adds up from dt.
 */
#include "ui/widgets/CircleSprite.h"

#include "ui/widgets/CircleMesh.h"

CircleSprite::CircleSprite(Skin* skin, float rotationSpeed_, double wobbleSpeed_)
    : wobbleSpeed(wobbleSpeed_), rotationSpeed(rotationSpeed_) {
  CircleMesh* m = new CircleMesh();
  m->build(skin);
  bOwnsSkin = true;
  setSkin(m);
}

// The cast holds only while the skin is the mesh installed by the constructor.
CircleMesh* CircleSprite::mesh() const { return static_cast<CircleMesh*>(pSkin); }

void CircleSprite::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  mesh()->wobble(float(wobbleSpeed * t));
  if (rotationSpeed != 0.0f) {
    rotation.z = float(rotation.z + rotationSpeed * dt);
    updateXform();
  }
}
