#pragma once
// What a mover needs of the object whose sequence plays it: the sequence itself (a parent's
// rotation output), the visibility test before a removal, the attack call and the play field.
// Enemies implement it; a plain object without it is a valid parent that adds no rotation.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"

class MoverSequence;

class MoverOwner {
 public:
  virtual ~MoverOwner() = default;
  virtual MoverSequence* getMoverSequence() = 0;
  // Refreshes the owner's visibility for this frame and returns it.
  virtual bool refreshVisibility() = 0;
  // Sends the owner's attack (server code only; the attack's body runs on every peer).
  virtual void attack(const Vector3& position, int32_t kind) = 0;
  // Left, top, right, bottom of the play field, y growing upward, where the camera shows it
  // now: it follows the camera's glide frame by frame, so only server or client code reads it.
  virtual EdgeRect getPlayfieldBounds() = 0;
  // The same at the zoom the game asks for, which every peer holds alike at every moment: what
  // a body every peer runs builds on.
  virtual EdgeRect getZoomedPlayfieldBounds() = 0;
};
