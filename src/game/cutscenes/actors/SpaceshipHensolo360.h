#pragma once
// The stranger's ship in the story screens: views over the full turn, nothing mirrored, and a
// longer orange exhaust.
#include "game/cutscenes/actors/CutsceneShip.h"

class Texture;

class SpaceshipHensolo360 : public CutsceneShip {
 public:
  SpaceshipHensolo360();
  ~SpaceshipHensolo360() override;

  void tick(double t, double dt) override;

  Texture* frames;  // "spaceshipHensolo360"; shared
};
