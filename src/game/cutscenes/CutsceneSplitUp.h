#pragma once
// The story scene after the second planet: the crab's wreck tumbles away across the sky while
// the players' ship muses aloud; the wingman flies in, the two agree to split up, and the
// wingman leaves to the left while the players' ship flies off up and to the right. No music
// of its own: the map's theme plays on until this scene fades it out. The camera never moves.
#include "game/cutscenes/Cutscene.h"

class Renderable;

class CutsceneSplitUp : public Cutscene {
 public:
  static constexpr double DONE_TIME = 75.0;

  CutsceneSplitUp();
  ~CutsceneSplitUp() override = default;

  void tickContents(double t, double dt) override;

  // Drawn over everything, the caption included: a child of the screen after the caption.
  Renderable* pCrabWreck = nullptr;
};
