#pragma once
// The third story screen: the player's ship flies a long looping course over the galaxy,
// spinning, full size half way, while two captions comment; then black, and the music fades.
#include "game/cutscenes/Cutscene.h"
#include "game/movers/BezierPath.h"

class CutsceneIntro3 : public Cutscene {
 public:
  static constexpr double DONE_TIME = 22.0;
  static constexpr int PATH_POINTS = 26;

  CutsceneIntro3();
  ~CutsceneIntro3() override;

  void tickContents(double t, double dt) override;

  BezierPath flightPath;
};
