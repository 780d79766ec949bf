#pragma once
// A droid of the story screens: it bobs about its anchor once a second while its engine flame
// flickers through its frames twice a second, in the droid's colour. Local.
#include "engine/core/Renderable.h"

class Texture;

class DroidCutscene : public Renderable {
 public:
  DroidCutscene();
  ~DroidCutscene() override;

  void tick(double t, double dt) override;
  // The droid, then its flame over it.
  void render() override;

  Vector3 anchor{0, 0, 0};
  Renderable engine;
  Texture* engineFrames;  // "droidEngine"; shared
  float enginePhase;
  float bobPhase;
  float bobScale = 1.0f;  // the bob is up to 6 units down at 1
};
