#pragma once
// The story screen before the last chapter: the ship arrives in the solar system between the
// sun and a planet, the egg cannon drifts in from the right, the pilot orders it to stop and
// the narration mocks the attempt. No music of its own: the chapter map's theme plays on until
// it fades at 15.1 s, and at 17.1 s the egg cannon's music takes over, left playing if the
// scene is cut short, faded out at the close otherwise.
#include "game/cutscenes/Cutscene.h"

class Renderable;

class CutsceneSolarSystem : public Cutscene {
 public:
  static constexpr double THEME_FADE_TIME = 15.1;
  static constexpr double CANNON_MUSIC_TIME = 17.1;
  static constexpr double COVER_TIME = 54.1;
  static constexpr double DONE_TIME = 56.1;
  // The cannon drifts for this long and then stays.
  static constexpr double CANNON_DRIFT = 60.0;

  CutsceneSolarSystem();

  void tickContents(double t, double dt) override;

  // The cannon's two pictures, owned by the sprite layer; the front one always stands where
  // the back one does.
  Renderable* cannonBack = nullptr;
  Renderable* cannonFront = nullptr;
};
