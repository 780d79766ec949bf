#pragma once
// A swirling portal of the story screens: it opens (state 0) over two seconds while streaks
// fall into it, stays open (1) and closes (2) over two seconds; it spins and tilts its face
// towards the camera across the view. Local: the streaks take the local generator's numbers.
#include <cstdint>

#include "engine/core/Renderable.h"

class Portal : public Renderable {
 public:
  static constexpr int OPENING = 0;
  static constexpr int OPEN = 1;
  static constexpr int CLOSING = 2;
  static constexpr int MAX_PARTICLES = 25;

  Portal(float x, float y, float z, float size, uint32_t colour, bool bFlipped);
  ~Portal() override;

  // At most one streak a tick; the time in state is read before the base tick advances it.
  void tick(double t, double dt) override;
  // The streaks first, so they fall in behind the portal's face.
  void render() override;
  void spawnParticle();
  // Open at full size from now on, without the opening: state, time in it and any pending
  // change start afresh.
  void openAtOnce();

  Vector3 centre;
  float size;
  bool bFlipped;
};
