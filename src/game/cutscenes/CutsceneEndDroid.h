#pragma once
// The last scene after the closing titles: the theme fades away while a lone droid glides in
// from the right and stops; its eye flares red with a beep and it drifts off to the left,
// beeping fainter and further right, while a swarm of 75 more droids comes in from the right;
// then the screen goes black. No music of its own, no captions, no speech. The swarm's places,
// the beeps' gaps and the droids' phases come from the local generator: nothing is replicated.
#include "game/cutscenes/Cutscene.h"

class DroidCutscene;

class CutsceneEndDroid : public Cutscene {
 public:
  static constexpr double MUSIC_FADE_TIME = 1.0;
  static constexpr double FLARE_TIME = 4.55;
  static constexpr double BEEPS_START = 6.1;
  static constexpr double BEEPS_END = 11.1;
  static constexpr double SWARM_TIME = 8.1;
  static constexpr double COVER_TIME = 10.1;
  static constexpr double DONE_TIME = 13.1;
  static constexpr int SWARM_SIZE = 75;

  CutsceneEndDroid();
  ~CutsceneEndDroid() override;

  void tickContents(double t, double dt) override;

  DroidCutscene* droid = nullptr;  // in the sprite layer for the whole scene
  OxaBase* swarm = nullptr;        // in the sprite layer after the droid; empty until 8.1 s
  double nextBeepTime = 0.0;       // the fading beeps wait for the clock to pass it

 private:
  void flare();
  void makeSwarm();
  void beep(double t);
};
