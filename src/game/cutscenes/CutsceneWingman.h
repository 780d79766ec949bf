#pragma once
// The story scene after the first planet: the players' ship idles near two suns, the wingman
// flies in from the left, the two talk about the egg cannon and the portal, and both fly off to
// the right; two last lines come from off screen. No music of its own: the map's theme plays
// on until this scene fades it out.
#include "game/cutscenes/Cutscene.h"

class CutsceneWingman : public Cutscene {
 public:
  static constexpr double DONE_TIME = 142.0;

  CutsceneWingman();
  ~CutsceneWingman() override = default;

  void tickContents(double t, double dt) override;
};
