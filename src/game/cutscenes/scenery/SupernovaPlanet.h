#pragma once
// A planet about to go supernova: its surface ripples through a grid skin over a turning
// glow, and the script makes it throw out shards of light. Local; it owns its grid skin, and
// the glow and the shards are its children.
#include "engine/core/Renderable.h"

class SupernovaPlanet : public Renderable {
 public:
  SupernovaPlanet(float x, float y, float z);
  ~SupernovaPlanet() override;

  void tick(double t, double dt) override;
  // The glow and the shards, then the planet over them.
  void render() override;
  // One shard of that size at the planet, at a random tilt.
  void spawnPiece(float size);

  Renderable* corona;  // the first child
};
