#pragma once
// The first story screen of a new game: two narration captions over the galaxy and a label
// on the spot where the Solar System lies; the theme music starts here.
#include "game/cutscenes/Cutscene.h"

class CutsceneIntro1 : public Cutscene {
 public:
  static constexpr double DONE_TIME = 16.5;

  CutsceneIntro1();
  ~CutsceneIntro1() override;

  void tickContents(double t, double dt) override;
};
