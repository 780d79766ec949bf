#pragma once
// A chicken of the story screens that flaps in place: its frames play forward and back once a
// second from a random phase while it hops by up to 2 units. Local.
#include "engine/core/Renderable.h"

class Texture;

class ViruvorPuppet : public Renderable {
 public:
  ViruvorPuppet(float x, float y, float z);
  ~ViruvorPuppet() override;

  void tick(double t, double dt) override;

  Vector3 origin;  // where it was made
  Vector3 base;    // what it hops around; a script may move it
  // For scripts that let the puppet appear; the puppet itself does not read them.
  double appearRate = 1.0;
  float appearProgress = 0.0f;
  Texture* frames;  // "viruvorPuppet"; shared
  float phase;
};
