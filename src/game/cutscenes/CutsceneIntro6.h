#pragma once
// The last story screen before the first wave: the egg cannon fires an egg across the sky at
// the death star, which splats and then blows up; the narrator explains the testing site, and
// the two chicken flocks close in on the ship while the cannon drifts away before black. The
// egg cannon music dips for the shot, returns and fades out with the screen.
#include <vector>

#include "game/cutscenes/Cutscene.h"

class CutPicture;
class Renderable;

class CutsceneIntro6 : public Cutscene {
 public:
  static constexpr double DONE_TIME = 35.25;
  static constexpr int FIRST_FLOCK = 75;
  static constexpr int SECOND_FLOCK = 100;

  CutsceneIntro6();
  ~CutsceneIntro6() override;

  void tickContents(double t, double dt) override;

  OxaBase* flockA = nullptr;
  OxaBase* flockB = nullptr;
  Renderable* cannonBack = nullptr;
  Renderable* cannonFront = nullptr;
  Renderable* deathStar = nullptr;  // null after 10.25 s
  CutPicture* egg = nullptr;         // from 1.0 s on
  CutPicture* splat = nullptr;
  double pluckTimer = 0.0;
  double pluckInterval = 0.1;
  // The first flock's chickens fly in at their own pace; the second one's all at 1.
  std::vector<float> speedA;

 private:
  void fireCannon();
  void sinkEgg(double t);
  void blowUpDeathStar();
  void closeIn(double t, double dt);
};
