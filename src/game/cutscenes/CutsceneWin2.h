#pragma once
// The second story screen of the ending: to the victory music the ship flies home past the
// Earth while the narration praises the player, reaches the space burger restaurant of the
// opening, looks over its shoulder for portals to two whistles and orders the same enormous
// meal as in the opening while the camera drifts away; the narration says goodbye over fading
// beeps and the music fades out. The screen is not covered at its end.
#include "game/cutscenes/Cutscene.h"

class Renderable;

class CutsceneWin2 : public Cutscene {
 public:
  static constexpr double ARRIVAL_END = 60.0;
  static constexpr double MUSIC_FADE_TIME = 109.6;
  static constexpr double DONE_TIME = 113.6;
  // Each look over the shoulder turns the ship half round over this long.
  static constexpr double TURN_SECONDS = 0.5;

  CutsceneWin2();
  ~CutsceneWin2() override;

  void tickContents(double t, double dt) override;

  Renderable* earth = nullptr;  // owned by the sprite layer, alive with the scene

 private:
  void arrive(double t);
};
