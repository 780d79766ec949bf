#pragma once
// The player's ship in the story screens: its views cover half a turn, the other half drawn
// mirrored.
#include "game/cutscenes/actors/CutsceneShip.h"

class Texture;

class Spaceship360 : public CutsceneShip {
 public:
  Spaceship360();
  ~Spaceship360() override;

  void tick(double t, double dt) override;

  Texture* frames;  // "spaceship360"; shared
};
