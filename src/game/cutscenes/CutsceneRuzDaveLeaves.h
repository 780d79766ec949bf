#pragma once
// The story scene after the third planet: the players' ship flies in by a sun and a planet, the
// wingman comes back to it, hears of the egg cannon's escape, rattles off the way to the galactic
// core faster and faster, turns and flies off to the right, leaving the players' ship alone. It
// brings the theme; the chapter map after it plays on under the same music.
#include "game/cutscenes/Cutscene.h"

class CutsceneRuzDaveLeaves : public Cutscene {
 public:
  static constexpr double COVER_TIME = 154.35;
  static constexpr double DONE_TIME = 156.35;

  CutsceneRuzDaveLeaves();
  ~CutsceneRuzDaveLeaves() override = default;

  void tickContents(double t, double dt) override;
};
